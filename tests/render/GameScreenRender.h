#pragma once
// A game screen drawn for a reference picture: the game's own art and
// projects, a private data folder, a fixed clock (so the boards' seeds are
// fixed) and frames of a fixed length.
#include <gtest/gtest.h>

#include <functional>

#include "ImageCompare.h"
#include "engine/base/Clock.h"
#include "engine/platform/HostBridge.h"
#include "screens/GameTestWorld.h"
#include "storage/TempDataDir.h"

inline constexpr float kFrame = 1.0f / 60;

class GameScreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        GameTestWorld::tearDownSingletons();
        engine::HostBridge::clearNatives();
        engine::Clock::setFixed(1700000000);
        ASSERT_TRUE(harness_.ready()) << "no GLES 2 context (SDL offscreen on Mesa)";
        GameTestWorld::registerProjects();
    }
    void TearDown() override {
        engine::Clock::useSystemClock();
        GameTestWorld::tearDownSingletons();
    }
    // Frames until done() holds (checked before each frame) or the limit.
    bool frameUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            image_ = harness_.frame(kFrame);
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) image_ = harness_.frame(kFrame);
    }

    TempDataDir dataDir_;
    RenderHarness harness_{320, 568, 640, 1136};
    engine::FrameImage image_;
};
