/*
 * Keeps parsed particle definitions in a map and hands out pointers into it. find() compares the
 * file's current stamp with the kept one, and reads and checks the file again only when they
 * differ or nothing is kept.
 */
#include "engine/particles/ParticleDefinitions.h"

#include <sys/stat.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/particles/ParticleConfigReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"

namespace engine {

ParticleDefinitions* ParticleDefinitions::getInstance() {
    static ParticleDefinitions instance;
    return &instance;
}

bool ParticleDefinitions::FileStamp::operator==(const FileStamp& other) const {
    return size == other.size && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

bool ParticleDefinitions::stampOf(const std::string& fullPath, FileStamp& out) {
    struct stat info {};
    // Only a regular file gets a stamp; for a folder or a missing file find() does not reuse a
    // kept entry.
    if (::stat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    out.size = static_cast<long long>(info.st_size);
    out.modified = info.st_mtim;
    return true;
}

const ParticleConfig* ParticleDefinitions::find(const std::string& plistFile) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
    FileStamp stamp;
    const bool exists = !fullPath.empty() && stampOf(fullPath, stamp);
    auto known = definitions_.find(fullPath);
    if (exists && known != definitions_.end() && known->second.stamp == stamp) return &known->second.config;
    // The stale entry goes before the read, so a file that turned bad leaves nothing behind.
    // Pointers handed out for it earlier end here.
    if (known != definitions_.end()) definitions_.erase(known);

    std::unique_ptr<PlistValue> root = PlistReader::readFile(plistFile);  // logs its own failures
    if (!root) return nullptr;
    ParticleConfig config;
    std::string error;
    if (!readParticleConfig(*root, config, error)) {
        log("particle %s rejected: %s", plistFile.c_str(), error.c_str());
        return nullptr;
    }
    Definition& kept = definitions_[fullPath];
    // This stamp was taken before the read, so a rewrite in between that changes size or time is
    // noticed on the next call.
    kept.stamp = stamp;
    kept.config = std::move(config);
    return &kept.config;
}

}  // namespace engine
