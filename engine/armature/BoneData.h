#pragma once

#include <string>
#include <vector>

#include "engine/armature/BonePose.h"
#include "engine/armature/DisplayData.h"

namespace engine {

struct BoneData {
    std::string name;
    std::string parent;    // empty for a root bone
    int parentIndex = -1;  // index into ArmatureData::bones, always lower than this bone's
    BonePose setup;
    std::vector<DisplayData> displays;
};

}  // namespace engine
