#pragma once
// What a benchmark of the game's screens needs: a private folder for the
// store (removed afterwards, with the data singletons), the resources of the
// source tree unless ORCHARDPOP_RESOURCES_DIR names others, and the three
// animation projects registered as the game registers them.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

class GameBenchSetup {
public:
    GameBenchSetup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchardpop-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_dir = pattern;
        setenv("ORCHARDPOP_DATA_DIR", m_dir.c_str(), 1);
        if (std::getenv("ORCHARDPOP_RESOURCES_DIR") == nullptr) {
            engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
        }
        auto* armatures = engine::ArmatureDataManager::getInstance();
        armatures->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml");
        armatures->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
        armatures->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson");
    }
    ~GameBenchSetup() {
        OrchardPopManager::destroySharedDataSave();
        SecurePrefs::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
        unsetenv("ORCHARDPOP_DATA_DIR");
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }
    GameBenchSetup(const GameBenchSetup&) = delete;
    GameBenchSetup& operator=(const GameBenchSetup&) = delete;

private:
    std::string m_dir;
};
