/*
 * Combines a bone's pose with its parent's and manages which skin or child armature the bone
 * shows. Poses must be applied parents first, since each bone reads its parent's finished
 * transform and alpha. Display changes come from code or from movement keys, and the armature is
 * told to measure again when the shown display changes. The resulting transform also yields the
 * bone's box for that measurement.
 */
#include "engine/armature/Bone.h"

#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// translate(x, y) · rotate(rot, counter-clockwise) · scale(sx, sy)
AffineTransform localTransform(const BonePose& pose) {
    // Skips the trigonometry and leaves b and c at zero, which projectBox tests for its short path
    // when the parents are unrotated too.
    if (pose.rot == 0.0f) return AffineTransform(pose.sx, 0.0f, 0.0f, pose.sy, pose.x, pose.y);
    const float radians = pose.rot * 0.01745329252f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // A turn of 90 degrees with scales 2 and 1 gives about (0, 2, -1, 0): the x axis points up at
    // double length.
    return AffineTransform(pose.sx * cosine, pose.sx * sine, -pose.sy * sine, pose.sy * cosine, pose.x, pose.y);
}

// Whether `candidate` is `armature` or carries it, directly or further up.
bool isSelfOrAncestor(const Armature* candidate, const Armature& armature) {
    // Climbs from an armature to the bone carrying it and on to that bone's armature, ending at
    // one that no bone carries.
    for (const Armature* a = &armature; a; a = a->getParentBone() ? a->getParentBone()->getArmature() : nullptr) {
        if (a == candidate) return true;
    }
    return false;
}

}  // namespace

Bone* Bone::create(const BoneData& data, int index, Armature& armature, Bone* parent) {
    return initAndAutorelease(new Bone(data, index, armature, parent), nothingToInit);
}

Bone::Bone(const BoneData& data, int index, Armature& armature, Bone* parent)
    : data_(data), index_(index), armature_(armature), parent_(parent), displays_(*this) {}

Bone::~Bone() = default;

void Bone::addDisplay(Skin* skin, int index) {
    if (!skin) {
        log("bone \"%s\": addDisplay without a skin ignored", data_.name.c_str());
        return;
    }
    const int slot = displays_.addDisplay(skin, index);
    // A display added behind the current one changes nothing visible, so no new measurement is
    // needed.
    if (slot == displays_.getCurrentDisplayIndex()) armature_.displaysChanged();
}

void Bone::addDisplay(Armature* childArmature, int index) {
    // An armature inside itself would step and measure itself forever.
    if (!childArmature || isSelfOrAncestor(childArmature, armature_)) {
        log("bone \"%s\": addDisplay without a usable armature ignored", data_.name.c_str());
        return;
    }
    const int slot = displays_.addDisplay(childArmature, index);
    childArmature->setParentBone(this);
    // Must come before displaysChanged, which skips placing children while the flag is unset.
    armature_.childArmatureAdded();
    if (slot == displays_.getCurrentDisplayIndex()) armature_.displaysChanged();
}

void Bone::changeDisplayByIndex(int index, bool force) {
    // Stored before the early return, so asking for the display already shown can still lock it
    // against movement keys, or unlock it.
    displayForced_ = force;
    if (index == displays_.getCurrentDisplayIndex()) return;
    if (!displays_.changeDisplayByIndex(index)) {
        log("bone \"%s\": no display %d (it has %zu)", data_.name.c_str(), index, displays_.getDisplayCount());
        return;
    }
    armature_.displaysChanged();
}

void Bone::applyPose(const BonePose& pose) {
    pose_ = pose;
    boneToArmature_ = localTransform(pose);
    displayedAlpha_ = pose.alpha / 255.0f;
    if (parent_) {
        // The local transform applies first, then the parent's, which already contains all bones
        // above it.
        boneToArmature_ = boneToArmature_.concat(parent_->boneToArmature_);
        // Alpha multiplies down the tree: 204 of 255 is 0.8, and under a parent at 0.5 it becomes
        // 0.4.
        displayedAlpha_ *= parent_->displayedAlpha_;
    }
}

void Bone::applyMovementDisplay(int keyIndex, const BonePose& keyPose, bool keyed) {
    // A display key switches once, when the movement reaches it; between keys the
    // code's own choice stands.
    if (keyIndex == lastDisplayKey_) return;
    // Noted even when the key is not applied, so a lock lifted between keys takes effect only at
    // the next key.
    lastDisplayKey_ = keyIndex;
    if (keyed && !displayForced_ && keyPose.display != displays_.getCurrentDisplayIndex()) {
        if (displays_.changeDisplayByIndex(keyPose.display)) armature_.displaysChanged();
    }
}

// No key has index -1, so the next key sampled counts as newly reached.
void Bone::resetMovementState() { lastDisplayKey_ = -1; }

bool Bone::projectBox(Rect& out) const {
    if (const Skin* skin = displays_.getCurrentSkin()) {
        const AffineTransform& t = boneToArmature_;
        if (t.b == 0.0f && t.c == 0.0f) {
            // Unrotated (the usual case): the centred box only scales and moves.
            const Size& size = skin->getContentSize();
            // A mirrored bone has a negative scale but still needs a positive size: scale -2,
            // width 10 and tx 5 give a box from -5 to 15.
            const float w = std::fabs(t.a) * size.width;
            const float h = std::fabs(t.d) * size.height;
            out = Rect(t.tx - w * 0.5f, t.ty - h * 0.5f, w, h);
        } else {
            out = t.apply(skin->getLocalBox());
        }
        return true;
    }
    if (const Armature* child = displays_.getCurrentArmature()) {
        Rect childBox;
        // A child that shows nothing adds no box, so it does not stretch the armature's size.
        if (!child->getProjectBox(childBox)) return false;
        out = boneToArmature_.apply(childBox);
        return true;
    }
    return false;
}

}  // namespace engine
