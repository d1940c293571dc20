#pragma once
// Particle definitions, read and checked once per file and then reused: the
// board fires a burst every 0.05 s during a removal, and reading the property
// list again for each one cost more than the rest of the frame.
//
// A definition is kept by the file's full path together with the file's size
// and modification time; a file that changed since (rewritten by a tool or a
// test) is read again. Only the checked keys are kept, never the texture:
// each burst asks the texture cache, so a texture dropped or reloaded for a
// new GL context is the one the next burst uses. A file that cannot be used
// is not kept: every attempt reads it again and logs its one line.
#include <ctime>
#include <string>
#include <unordered_map>

#include "engine/particles/ParticleConfig.h"

namespace engine {

class ParticleDefinitions {
public:
    static ParticleDefinitions* getInstance();

    // The checked definition of a `.plist` under the resources root (or at an
    // absolute path); null, with one log line, when it cannot be used. The
    // pointer stays valid until the file is read again or clear() runs.
    const ParticleConfig* find(const std::string& plistFile);
    void clear() { definitions_.clear(); }
    size_t size() const { return definitions_.size(); }

private:
    struct FileStamp {
        long long size = -1;
        timespec modified{};
        bool operator==(const FileStamp& other) const;
    };
    struct Definition {
        FileStamp stamp;
        ParticleConfig config;
    };
    static bool stampOf(const std::string& fullPath, FileStamp& out);

    std::unordered_map<std::string, Definition> definitions_;
};

}  // namespace engine
