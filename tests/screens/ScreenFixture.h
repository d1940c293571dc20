#pragma once
// Screens on the headless stage: a private data folder with the game data
// singletons torn down around each test, the game's animation projects
// registered, host-call recording on, and a stage whose design space is the
// game's (640 × 1136 widened to the frame; the default frame is a 4:3 tablet,
// so the visible rectangle has an origin above 0).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Size.h"
#include "engine/platform/HostBridge.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageHost.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "screens/GameTestWorld.h"
#include "storage/TempDataDir.h"

class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;

    void SetUp() override {
        tearDownSingletons();
        engine::HostBridge::clearNatives();
        engine::testing::recordHostCalls(true);
        startStage(engine::Size(768, 1024));
        registerProjects();
        srand48(13);
    }
    void TearDown() override {
        stage_.reset();
        engine::testing::recordHostCalls(false);
        tearDownSingletons();
    }

    void startStage(const engine::Size& frame) {
        stage_.reset();
        stage_ = std::make_unique<engine::testing::Stage>(frame, engine::Size(kDesignWidth, kDesignHeight));
    }

    static void registerProjects() { GameTestWorld::registerProjects(); }
    static void tearDownSingletons() { GameTestWorld::tearDownSingletons(); }

    static OrchardPopManager* manager() { return OrchardPopManager::sharedDataSave(); }
    engine::testing::Stage& stage() { return *stage_; }

    TempDataDir dataDir_;
    std::unique_ptr<engine::testing::Stage> stage_;
};
