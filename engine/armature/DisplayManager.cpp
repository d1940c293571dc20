/*
 * Keeps a bone's displays as slots that are replaced or appended but not removed, so a valid
 * current index stays valid. Both adders take their slot from slotFor, which first detaches a
 * child armature being replaced, and then overwrite the slot whole. The box query asks the bone
 * for the shape and the armature for the conversion to node space.
 */
#include "engine/armature/DisplayManager.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"

namespace engine {

DisplayManager::DisplayManager(Bone& bone) : bone_(bone) {}

DisplayManager::~DisplayManager() {
    for (Display& display : displays_) letGo(display);
}

// The carrier is compared first because the armature may name another bone by now, and that link
// must stay.
void DisplayManager::letGo(Display& display) {
    if (display.armature && display.armature->getParentBone() == &bone_) display.armature->setParentBone(nullptr);
}

int DisplayManager::slotFor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= displays_.size()) {
        displays_.emplace_back();
        return static_cast<int>(displays_.size()) - 1;
    }
    letGo(displays_[static_cast<size_t>(index)]);
    return index;
}

int DisplayManager::addDisplay(Skin* skin, int index) {
    const int slot = slotFor(index);
    displays_[static_cast<size_t>(slot)] = Display{skin, nullptr};
    return slot;
}

int DisplayManager::addDisplay(Armature* armature, int index) {
    const int slot = slotFor(index);
    displays_[static_cast<size_t>(slot)] = Display{nullptr, armature};
    return slot;
}

bool DisplayManager::changeDisplayByIndex(int index) {
    // An empty list accepts -1 alone; the getters index without a check and rely on this range.
    if (index < -1 || index >= static_cast<int>(displays_.size())) return false;
    current_ = index;
    return true;
}

Skin* DisplayManager::getCurrentSkin() const {
    return current_ < 0 ? nullptr : displays_[static_cast<size_t>(current_)].skin.get();
}

Armature* DisplayManager::getCurrentArmature() const {
    return current_ < 0 ? nullptr : displays_[static_cast<size_t>(current_)].armature.get();
}

Armature* DisplayManager::getArmatureAt(size_t index) const {
    return index < displays_.size() ? displays_[index].armature.get() : nullptr;
}

Rect DisplayManager::getBoundingBox() const {
    Rect box;
    if (!bone_.projectBox(box)) return Rect::ZERO;
    return bone_.getArmature()->projectToNodeSpace(box);
}

}  // namespace engine
