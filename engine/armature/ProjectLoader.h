#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Reads an animation project in either encoding (chosen by the first non-blank
// character: '<' XML, '{' JSON) into armature data. A project that cannot be read
// gives one log line naming `sourceName` and the problem, and false.
class ProjectLoader {
public:
    static bool loadText(const std::string& text, const std::string& sourceName, std::vector<ArmatureData>& armatures);
    // `filename` is a resource name or an absolute path (see FileUtils).
    static bool loadFile(const std::string& filename, std::vector<ArmatureData>& armatures);
};

}  // namespace engine
