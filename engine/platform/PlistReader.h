#pragma once
// Reads XML property lists (dict, array, string, integer, real, true, false,
// date, data) into a PlistValue tree. Anything malformed or truncated gives
// one log line and a null result.
#include <memory>
#include <string>

#include "engine/platform/PlistValue.h"

namespace engine {

class PlistReader {
public:
    // A file under the resources root (see FileUtils) or an absolute path.
    static std::unique_ptr<PlistValue> readFile(const std::string& filename);
    // `sourceName` only names the input in log lines.
    static std::unique_ptr<PlistValue> readText(const std::string& text, const std::string& sourceName);
};

}  // namespace engine
