#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/ProjectElement.h"

namespace engine {

// Validates a project element tree and turns it into armature data. All or nothing:
// on the first fatal problem it returns false with `error` set and `armatures`
// untouched. Problems that do not stop loading (an unknown version, a track for an
// unknown bone) are appended to `warnings`.
class ProjectBuilder {
public:
    bool build(const ProjectElement& project, std::vector<ArmatureData>& armatures, std::string& error,
               std::vector<std::string>& warnings);

private:
    bool buildArmature(const ProjectElement& element, ArmatureData& out);
    bool buildBone(const ProjectElement& element, const ArmatureData& armature, BoneData& out);
    bool buildMovement(const ProjectElement& element, ArmatureData& armature, MovementData& out);
    bool buildTrack(const ProjectElement& element, const ArmatureData& armature, const MovementData& movement,
                    TrackData& out, bool& skipped);
    bool readPose(const ProjectElement& element, const BonePose& defaults, BonePose& out);

    bool readNumber(const ProjectElement& element, const char* name, float fallback, float& out);
    bool readInteger(const ProjectElement& element, const char* name, int fallback, int& out);
    bool readFlag(const ProjectElement& element, const char* name, bool fallback, bool& out);
    bool requireName(const ProjectElement& element, const char* what, std::string& out);
    bool fail(std::string message);

    std::string context_;  // "armature X, movement Y" for messages
    std::string error_;
    std::vector<std::string>* warnings_ = nullptr;
};

}  // namespace engine
