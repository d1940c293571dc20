#pragma once
// What a benchmark of the game's screens needs: its own data directory
// (BenchDataDir.h), the resources of the source tree unless
// ORCHARDPOP_RESOURCES_DIR names others, and the three animation projects
// registered as the game registers them. The data singletons are closed
// when the setup goes, so each benchmark starts from a fresh store.
#include <cstdlib>
#include <string>

#include "BenchDataDir.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"

class GameBenchSetup {
public:
    GameBenchSetup() {
        benchDataDir();
        if (std::getenv("ORCHARDPOP_RESOURCES_DIR") == nullptr) {
            engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
        }
        registerProjects();
    }
    static void registerProjects() {
        auto* armatures = engine::ArmatureDataManager::getInstance();
        armatures->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml");
        armatures->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
        armatures->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson");
    }
    ~GameBenchSetup() { BenchDataDir::closeAll(); }
    GameBenchSetup(const GameBenchSetup&) = delete;
    GameBenchSetup& operator=(const GameBenchSetup&) = delete;
};
