/*
 * Builds a bone tree from registered data, animates it and draws it as textured quads. A scheduled
 * step advances the animation, which poses the bones and calls poseChanged; that sorts the bones
 * for drawing, measures the shown displays and places the child armatures, in that order. Child
 * armatures are stepped and drawn by the armature that carries them. Drawing gathers quads in a
 * buffer and sends them whenever the texture changes or a child armature comes between.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/TexturedQuad.h"

namespace engine {
namespace {

// Names of the armatures being built right now, outermost first: a child armature
// display that names one of them would recurse forever.
std::vector<std::string>& armaturesUnderConstruction() {
    // Shared by nested calls: building a bone's displays calls create again for child armatures,
    // which comes back to init.
    static std::vector<std::string> names;
    return names;
}

}  // namespace

Armature* Armature::create(const std::string& name) {
    return initAndAutorelease(new Armature(), [&](Armature* armature) { return armature->init(name); });
}

Armature::Armature() = default;

Armature::~Armature() {
    // The scheduled callback captures this node, so its entry must not outlive it. The animation
    // is null when init failed early.
    if (animation_) getScheduler()->unscheduleUpdate(animation_.get());
}

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    auto& building = armaturesUnderConstruction();
    if (std::find(building.begin(), building.end(), name) != building.end()) {
        log("armature \"%s\" contains itself as a child armature; the inner one is left out", name.c_str());
        return false;
    }
    // This reference keeps the definition alive for the animation's raw pointers to movements and
    // tracks, even after the manager replaces or drops its entry.
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log("armature: no registered project defines \"%s\"", name.c_str());
        return false;
    }
    name_ = name;
    animation_ = ArmatureAnimation::create(*this);
    // Listed only while its bones are built, so the same child may appear on several bones; just
    // nesting is refused. With A holding B and B holding A, the inner A finds its name here and
    // fails.
    building.push_back(name);
    buildBones();
    building.pop_back();
    return true;
}

void Armature::buildBones() {
    bones_.clear();
    boneDic_.clear();
    bones_.reserve(data_->bones.size());
    for (const BoneData& boneData : data_->bones) {
        // Parents come before children in the data, so the parent is already created and posed
        // when a child looks it up.
        Bone* parent = boneData.parentIndex >= 0 ? bones_.at(static_cast<size_t>(boneData.parentIndex)) : nullptr;
        Bone* bone = Bone::create(boneData, static_cast<int>(bones_.size()), *this, parent);
        bones_.pushBack(bone);
        boneDic_[boneData.name] = bone;
        addDataDisplays(*bone, boneData);
        bone->applyPose(boneData.setup);
    }
    // Starts in project order; poseChanged then sorts it by z and takes the first measurement,
    // once all bones have their setup pose.
    drawOrder_.assign(bones_.begin(), bones_.end());
    poseChanged();
}

void Armature::addDataDisplays(Bone& bone, const BoneData& boneData) {
    DisplayManager& displays = *bone.getDisplayManager();
    for (const DisplayData& display : boneData.displays) {
        // A display that cannot be built keeps its index, showing nothing, so the
        // indexes of the others do not move. Skin and Armature log the reason.
        if (display.type == DisplayType::Image) {
            displays.addDisplay(Skin::create(display.name), -1);
        } else {
            Armature* child = Armature::create(display.name);
            // Set without Bone::addDisplay, whose ancestor check is not needed here because init
            // has already refused a nested name.
            if (child) child->setParentBone(&bone);
            displays.addDisplay(child, -1);
            hasChildArmatures_ = hasChildArmatures_ || child;
        }
    }
    // Switches through the display manager rather than the bone, so nothing is measured while the
    // armature is half built. A negative index asks for no switch.
    if (boneData.setup.display >= 0 && !displays.changeDisplayByIndex(boneData.setup.display)) {
        log("armature \"%s\", bone \"%s\": setup display %d does not exist", name_.c_str(), boneData.name.c_str(),
            boneData.setup.display);
    }
}

Bone* Armature::getBone(const std::string& boneName) const {
    auto it = boneDic_.find(boneName);
    return it == boneDic_.end() ? nullptr : it->second;
}

void Armature::updateAnimation(float dt) {
    RefPtr<Armature> keepAlive(this);  // a movement handler may remove or release us
    animation_->step(dt);
    if (!hasChildArmatures_) return;
    // Goes through all displays, not just the shown one, so a hidden child keeps its time running.
    // Indexes and fresh counts are used because a child's movement handler may add displays during
    // the walk.
    for (size_t i = 0; i < bones_.size(); ++i) {
        const DisplayManager& displays = *bones_[i]->getDisplayManager();
        for (size_t d = 0; d < displays.getDisplayCount(); ++d) {
            if (Armature* child = displays.getArmatureAt(d)) child->updateAnimation(dt);
        }
    }
}

void Armature::poseChanged() {
    updateDrawOrder();
    displaysChanged();
}

void Armature::displaysChanged() {
    // The box first: the children's placement depends on the anchor derived from it.
    updateBox();
    placeChildArmatures();
}

void Armature::updateDrawOrder() {
    // By z, equal z in project order; usually already in order, so check first.
    const auto before = [](const Bone* a, const Bone* b) {
        // std::sort does not keep equal elements in order, so the index has to settle ties: bones
        // 0, 1 and 2 with z 5, 1 and 5 are drawn as 1, 0, 2.
        return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder() : a->getIndex() < b->getIndex();
    };
    if (!std::is_sorted(drawOrder_.begin(), drawOrder_.end(), before)) {
        std::sort(drawOrder_.begin(), drawOrder_.end(), before);
    }
}

void Armature::childArmatureAdded() { hasChildArmatures_ = true; }

void Armature::placeChildArmatures() {
    // The flag is a shortcut for armatures without children; once set it stays set.
    if (!hasChildArmatures_) return;
    for (Bone* bone : bones_) {
        Armature* child = bone->getChildArmature();
        if (!child) continue;
        // The child's node-to-parent transform maps into this armature's node space
        // (rotation and the two scales of the bone; a skew from a rotated, unevenly
        // scaled parent bone is not representable and is dropped).
        const AffineTransform& t = bone->getBoneToArmatureTransform();
        // Bone transforms are in project space, while a child's position counts from this node's
        // box corner, so the anchor offset is added.
        const Vec2 anchorShift = getAnchorPointInPoints();
        child->setPosition(t.tx + anchorShift.x, t.ty + anchorShift.y);
        const float scaleX = std::sqrt(t.a * t.a + t.b * t.b);
        const float det = t.a * t.d - t.b * t.c;
        // The x scale is a length and cannot be negative, so a mirrored bone puts the sign on y. A
        // bone with scales (-1, 1) and no rotation gives scales (1, -1) and a half turn, which is
        // the same transform.
        const float scaleY = (det < 0.0f ? -1.0f : 1.0f) * std::sqrt(t.c * t.c + t.d * t.d);
        child->setScale(scaleX, scaleY);
        child->setRotation(-std::atan2(t.b, t.a) * 57.2957795f);  // node rotation is clockwise
    }
}

void Armature::updateBox() {
    hasBox_ = false;
    for (Bone* bone : bones_) {
        Rect box;
        if (!bone->projectBox(box)) continue;
        // The first box is taken as it is; a union with an empty start box could pull the project
        // origin in.
        projectBox_ = hasBox_ ? projectBox_.unionWithRect(box) : box;
        hasBox_ = true;
    }
    if (!hasBox_) projectBox_ = Rect::ZERO;
    const Size& size = projectBox_.size;
    // Places the project origin inside the box as a fraction of its size: origin (-20, -10) and
    // size 80 by 40 give the anchor (0.25, 0.25), which is 20 and 10 points. A side of zero length
    // gets 0 instead of a division by zero.
    const Vec2 anchor(size.width > 0.0f ? -projectBox_.origin.x / size.width : 0.0f,
                      size.height > 0.0f ? -projectBox_.origin.y / size.height : 0.0f);
    // Unchanged values keep the node's cached transform.
    if (size != getContentSize()) Node::setContentSize(size);
    // Calls the base version by name, because this class's own setAnchorPoint ignores its
    // argument.
    if (anchor != getAnchorPoint()) Node::setAnchorPoint(anchor);
}

bool Armature::getProjectBox(Rect& out) const {
    out = projectBox_;
    return hasBox_;
}

Rect Armature::projectToNodeSpace(const Rect& projectRect) const {
    const Vec2 shift = getAnchorPointInPoints();
    return Rect(projectRect.origin + shift, projectRect.size);
}

void Armature::setAnchorPoint(const Vec2&) {
    // Derived from the display box; see the class comment.
}

void Armature::onEnter() {
    Node::onEnter();
    // Asked of the scheduler rather than remembered: a director reset drops every entry.
    if (!getScheduler()->isUpdateScheduled(animation_.get())) {
        // The entry is keyed by the animation object, not the node, so the calls that look it up
        // or remove it must pass the same pointer.
        getScheduler()->scheduleUpdate(animation_.get(), Scheduler::PRIORITY_ANIMATION, false,
                                       [this](float dt) { updateAnimation(dt); });
    }
}

void Armature::onExit() {
    // Only the stepping ends; the movement and its time are kept, so it continues from there when
    // the node enters again.
    getScheduler()->unscheduleUpdate(animation_.get());
    Node::onExit();
}

void Armature::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    drawBones(renderer, nodeToWorld, getDisplayedOpacity() / 255.0f, getDisplayedColor());
    flushQuads(renderer);
}

void Armature::drawBones(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity, Color3B color) {
    const Vec2 shift = getAnchorPointInPoints();
    // Shifts project space to node space first, then applies the node's own transform.
    const AffineTransform projectToWorld = AffineTransform::IDENTITY.translated(shift.x, shift.y).concat(nodeToWorld);
    for (Bone* bone : drawOrder_) {
        const float alpha = opacity * bone->getDisplayedAlpha();
        if (const Skin* skin = bone->getDisplayManager()->getCurrentSkin()) {
            // Opacity 0.5 on a bone at 0.5 gives 0.25, or 64 of 255. Anything that rounds to 0 is
            // skipped before it can cause a texture change.
            const long alpha255 = std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
            if (alpha255 == 0) continue;
            Texture2D* texture = skin->getTexture();
            // Has to come before the new texture is stored, since the waiting quads are drawn with
            // the old one.
            if (texture != quadsTexture_) flushQuads(renderer);
            quadsTexture_ = texture;
            const Color4B vertex = vertexColor(color, static_cast<uint8_t>(alpha255), texture->hasPremultipliedAlpha());
            quads_.push_back(skin->makeQuad(bone->getBoneToArmatureTransform().concat(projectToWorld), vertex));
        } else if (Armature* child = bone->getChildArmature()) {
            // Quads waiting here belong below the child, which fills a buffer of its own, so they
            // go out first.
            flushQuads(renderer);
            // Uses nodeToWorld and not projectToWorld: the child's position already includes the
            // anchor shift, which would otherwise count twice.
            child->drawBones(renderer, child->getNodeToParentTransform().concat(nodeToWorld), alpha, color);
            child->flushQuads(renderer);
        }
    }
}

void Armature::flushQuads(Renderer& renderer) {
    if (!quads_.empty()) {
        renderer.drawQuads(this, quadsTexture_, quads_.data(), quads_.size(), BlendFunc::ALPHA_PREMULTIPLIED);
        quads_.clear();
    }
    // Leaves no texture pointer behind after the draw call, when the texture may be released.
    quadsTexture_ = nullptr;
}

}  // namespace engine
