#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Every armature of every registered animation project, by armature name.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Adds the sprite sheet's frames (image + frame list) to the sprite-frame cache
    // and registers every armature of the project file. A project that cannot be read
    // registers nothing (one log line). Returns whether the project was registered.
    // A project file registered before is not read again (a restarted application
    // registers its projects again); its frames are added again.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& projectPath);
    // Registers armatures built in code (tests, tools). A known name is replaced, with
    // a log line; armature nodes already built keep the data they were built from.
    void addArmatureData(ArmatureData data);

    // Null when no project defines the name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    // The sheets the armature's displays (and those of its child armatures)
    // are cut from start decoding on workers now when they still wait for
    // their first use: a screen built later (behind a closing cover) then
    // only uploads them in its first frame. Callers name projects, not
    // sheets, so the split of projects between sheets stays free. Unknown
    // names and pictures already decoded or decoding are left alone.
    void startDecodingTexturesOf(const std::string& name) const;
    size_t getArmatureCount() const { return armatures_.size(); }
    void removeAll() {
        armatures_.clear();
        loadedProjects_.clear();
    }

private:
    ArmatureDataManager() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::set<std::string> loadedProjects_;  // full paths
};

}  // namespace engine
