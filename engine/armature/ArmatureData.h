#pragma once

#include <string>
#include <vector>

#include "engine/armature/BoneData.h"
#include "engine/armature/MovementData.h"

namespace engine {

// One armature of a project: its bones in parent-before-child order and its movements.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    int findBone(const std::string& boneName) const;
    const MovementData* findMovement(const std::string& movementName) const;
};

}  // namespace engine
