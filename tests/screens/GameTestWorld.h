#pragma once
// What a test of a game screen sets up around it, with or without a stage:
// the game's animation projects registered, and the game data and analytics
// singletons torn down (so the next use reads the store afresh).
#include "engine/armature/ArmatureDataManager.h"
#include "engine/storage/UserDefault.h"
#include "game/analytics/kvAnalysis.h"
#include "game/analytics/kvDataVector.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

namespace GameTestWorld {

inline void registerProjects() {
    auto* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml");
    armatures->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
    armatures->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson");
}

inline void tearDownSingletons() {
    kvAnalysis::purgesharedkvAnalysis();
    kvDataVector::purgesharedkvDataVector();
    OrchardPopManager::destroySharedDataSave();
    SecurePrefs::purgeSharedUserDefault();
    engine::UserDefault::destroyInstance();
}

}  // namespace GameTestWorld
