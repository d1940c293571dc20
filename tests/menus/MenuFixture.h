#pragma once
// The menus on the headless stage: the screens' fixture (private store,
// projects, host-call recording, a 4:3 frame with the design size the game
// gives it) with the wall clock frozen at a chosen
// local time (TZ=UTC, so local time is the UTC time set) and helpers that
// open the main menu, wait for a screen's buttons and press them by the
// labels the screens give the automatic player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "game/app/ScreenLayout.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/AwardAdCallbacks.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/ScreenRecipe.h"
#include "base/UtcTimeZone.h"
#include "screens/ScreenFixture.h"

class MenuTest : public ScreenTest {
protected:
    // 2026-03-10 12:00:00 UTC.
    static constexpr time_t kStart = 1773144000;

    void SetUp() override {
        utc_ = std::make_unique<UtcTimeZone>();
        engine::Clock::setFixed(kStart);
        ScreenTest::SetUp();
        // The design size the game gives this frame: the whole 640 x 1136
        // layout is visible, as on a device.
        const engine::Size frame = stage().view().getFrameSize();
        stage().setDesignResolution(ScreenLayout::designSizeForFrame(frame.width, frame.height));
    }
    void TearDown() override {
        ScreenTest::TearDown();
        engine::Clock::useSystemClock();
        utc_.reset();
    }

    static SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

    // Runs a new main menu and waits until its buttons are up.
    MainSceneLayer* openMainMenu() {
        stage().runScene(MainSceneLayer::scene());
        MainSceneLayer* menu = mainMenu();
        EXPECT_NE(menu, nullptr);
        EXPECT_TRUE(waitForButton("classic start")) << "the main menu builds its buttons";
        return menu;
    }
    static MainSceneLayer* mainMenu() { return ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu); }

    // What the automatic player may touch now, by label.
    static std::vector<std::string> targetLabels() {
        std::vector<std::string> labels;
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene())
            labels.push_back(target.label);
        return labels;
    }
    static bool hasTarget(const std::string& label) {
        for (const std::string& each : targetLabels())
            if (each == label) return true;
        return false;
    }
    bool waitForButton(const std::string& label, float limitSeconds = 10.0f) {
        return stage().stepUntil([&] { return hasTarget(label); }, limitSeconds);
    }
    // Taps the target's centre; false when no such target is offered.
    bool press(const std::string& label) {
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene()) {
            if (target.label == label) {
                stage().tap(target.centre());
                return true;
            }
        }
        return false;
    }
    // Waits for the button and taps it.
    bool pressWhenShown(const std::string& label, float limitSeconds = 10.0f) {
        return waitForButton(label, limitSeconds) && press(label);
    }

    // The first node of class T on the running scene (depth-first).
    template <typename T>
    static T* find(engine::Node* from = nullptr) {
        if (from == nullptr) from = engine::Director::getInstance()->getRunningScene();
        if (from == nullptr) return nullptr;
        if (T* found = dynamic_cast<T*>(from)) return found;
        for (engine::Node* child : from->getChildren())
            if (T* found = find<T>(child)) return found;
        return nullptr;
    }

    // The movements an animation node plays over `seconds`, one entry per
    // play (a movement played again counts again).
    std::vector<std::string> movementsPlayed(engine::Armature* node, float seconds) {
        std::vector<std::string> played;
        std::string current;
        double lastTime = -1;
        auto sample = [&] {
            const std::string id = node->getAnimation()->getCurrentMovementID();
            const double time = node->getAnimation()->getCurrentTime();
            if (id != current || time < lastTime) {
                played.push_back(id);
                current = id;
            }
            lastTime = time;
        };
        engine::RefPtr<engine::Armature> keep(node);
        sample();
        const int frames = static_cast<int>(seconds / engine::testing::Stage::kFrame);
        for (int i = 0; i < frames; ++i) {
            stage().step();
            sample();
        }
        return played;
    }

    static void reportAdvertWatched() { Java_com_korvane_orchardpop_MyOrchardPop_successAwardAd(nullptr, nullptr); }
    static void reportAdvertFailed() { Java_com_korvane_orchardpop_MyOrchardPop_failureAwardAd(nullptr, nullptr); }

    // The stored stamina clock as the last tick or start wrote it.
    static void storeClock(int stamina, int secondsToNext) {
        manager()->setEnergyLeft(stamina);
        manager()->setTimeRecover(secondsToNext);
        manager()->setLastTime();
    }

    int hostCallsOf(const std::string& method) const {
        int count = 0;
        for (const std::string& each : engine::testing::recordedHostMethods())
            if (each == method) ++count;
        return count;
    }

    // Closes a popup by its close button or by the back key.
    void dismiss(bool useBackKey) {
        if (useBackKey)
            stage().pressBack();
        else
            EXPECT_TRUE(press("close"));
    }

private:
    std::unique_ptr<UtcTimeZone> utc_;
};
