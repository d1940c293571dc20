/*
 * Looks up bones and movements by scanning for the first equal name; a returned movement points
 * into the vector, so it is valid only while that stays unchanged.
 */
#include "engine/armature/ArmatureData.h"

namespace engine {

int ArmatureData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    for (const MovementData& movement : movements) {
        if (movement.name == movementName) return &movement;
    }
    return nullptr;
}

}  // namespace engine
