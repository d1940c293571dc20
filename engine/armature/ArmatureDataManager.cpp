/*
 * Registers the armatures of animation projects under their names and hands them out as shared,
 * read-only data. Loading a project adds its sprite frames first, then reads the project file
 * unless its full path is already known. The same registry serves to find the textures an armature
 * needs, following child armatures by name.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <vector>

#include "engine/armature/ProjectLoader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/SpriteFrameCache.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& projectPath) {
    // The sheet logs its own problems; the project can still use image files.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(projectPath);
    // Compared by full path, so one file reached by two relative names is read once. An unresolved
    // path is never remembered and goes on to the loader.
    if (!fullPath.empty() && loadedProjects_.count(fullPath)) return true;
    std::vector<ArmatureData> armatures;
    if (!ProjectLoader::loadFile(projectPath, armatures)) return false;
    for (ArmatureData& armature : armatures) addArmatureData(std::move(armature));
    // Recorded only after a successful load, so a failed project is tried again on the next call.
    if (!fullPath.empty()) loadedProjects_.insert(fullPath);
    return true;
}

void ArmatureDataManager::addArmatureData(ArmatureData data) {
    // Copied because the data is moved away below while the name is still needed for the key and
    // the log.
    const std::string name = data.name;
    auto& slot = armatures_[name];
    if (slot) log("armature \"%s\" registered again; the new definition replaces the old one", name.c_str());
    // Replaces the pointer, not the object behind it, so holders of the old definition are
    // undisturbed.
    slot = std::make_shared<const ArmatureData>(std::move(data));
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::startDecodingTexturesOf(const std::string& name) const {
    std::set<std::string> visited;
    // A work list instead of recursion. If A shows B and B shows A, the second A is taken from the
    // list, found in visited and skipped, so the walk ends.
    std::vector<std::string> pending{name};
    while (!pending.empty()) {
        const std::string armatureName = std::move(pending.back());
        pending.pop_back();
        if (!visited.insert(armatureName).second) continue;  // child armatures may repeat, or loop
        const std::shared_ptr<const ArmatureData> data = getArmatureData(armatureName);
        if (!data) continue;
        for (const BoneData& bone : data->bones) {
            for (const DisplayData& display : bone.displays) {
                if (display.type == DisplayType::Armature) {
                    pending.push_back(display.name);
                } else if (const SpriteFrame* frame =
                               SpriteFrameCache::getInstance()->getSpriteFrameByName(display.name)) {
                    // Image files are not sheets: they decode as they load.
                    frame->getTexture()->startDecoding();
                }
            }
        }
    }
}

}  // namespace engine
