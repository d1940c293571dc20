// The menus as the player sees them, drawn by the real GL renderer with the
// game's own art and compared with their reference pictures: the main menu,
// the stamina popup, the lucky draw spinning and stopped with its prize
// card, the reward-advert offer, the new-player gift and the help page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "ImageCompare.h"
#include "ReferenceImage.h"
#include "base/UtcTimeZone.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/testing/StageHost.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/Buylayer.h"
#include "game/screens/Drawlayer.h"
#include "game/screens/Helplayer.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/NewGiftLayer.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Staminapopup.h"
#include "storage/TempDataDir.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Holds still what could change the pictures from run to run: the clock, the time zone, the saved
// player data and the random sequence. Host calls are recorded while a test runs.
class MenuScreensReference : public ::testing::Test {
protected:
    void SetUp() override {
        // Also done before the test, so that state left by an earlier test in the same process
        // cannot reach this one.
        tearDownSingletons();
        engine::HostBridge::clearNatives();
        engine::testing::recordHostCalls(true);
        engine::Clock::setFixed(1773144000);  // 2026-03-10 12:00 UTC
        auto* armatures = engine::ArmatureDataManager::getInstance();
        armatures->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml");
        armatures->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
        // A player part-way through a day: 3 of 5 stamina, 7:25 to the next point.
        OrchardPopManager* data = OrchardPopManager::sharedDataSave();
        data->setEnergyLeft(3);
        data->setTimeRecover(446);
        data->setLastTime();
        data->setNumBombs(25);
        // Restarts the drand48 family at a known point, so random choices made while the menu runs
        // repeat in each run.
        srand48(7);
    }
    void TearDown() override {
        engine::testing::recordHostCalls(false);
        engine::Clock::useSystemClock();
        tearDownSingletons();
    }
    static void tearDownSingletons() {
        OrchardPopManager::destroySharedDataSave();
        SecurePrefs::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
    }

    // Runs the main menu until its buttons and numbers are up.
    MainSceneLayer* runMainMenu(RenderHarness& harness) {
        engine::Director::getInstance()->runWithScene(MainSceneLayer::scene());
        // Three seconds are 180 frames. The callers check the returned pointer, since the search
        // may find no menu.
        step(harness, 3.0f);
        return ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu);
    }
    // Advances by whole frames and returns the last one drawn. The added 0.5 rounds to the nearest
    // count, so a quotient just under 180 does not lose a frame; 1.9 seconds gives 114 frames. A
    // time under half a frame draws nothing and returns an empty image.
    static engine::FrameImage step(RenderHarness& harness, float seconds) {
        engine::FrameImage image;
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) image = harness.frame(kFrame);
        return image;
    }

    TempDataDir dataDir_;
    UtcTimeZone utc_;
};

// A macro, not a function, because ASSERT_TRUE returns from the function it stands in, and here
// that has to be the test body.
#define REQUIRE_GL(harness) ASSERT_TRUE((harness).ready()) << "no GLES 2 context (SDL offscreen on Mesa)"

TEST_F(MenuScreensReference, MainMenu) {
    RenderHarness harness(360, 640, 640, 1136);
    REQUIRE_GL(harness);
    ASSERT_NE(runMainMenu(harness), nullptr);
    expectMatchesReference(step(harness, 0.5f), "main_menu.png");
}

// Opens popups through the same callbacks the menu has, with a null sender. The seconds in the
// table are how long a popup runs before its picture is taken, so changing one changes which
// moment is compared.
TEST_F(MenuScreensReference, PopupsOverTheMainMenu) {
    const struct {
        const char* name;
        std::function<void(MainSceneLayer*)> open;
        float seconds;
    } popups[] = {
        {"stamina_popup.png", [](MainSceneLayer* menu) { menu->staminaCallback(nullptr); }, 1.0f},
        {"reward_offer.png", [](MainSceneLayer* menu) { menu->diamondCallback(nullptr); }, 1.0f},
        {"new_player_gift.png", [](MainSceneLayer* menu) { menu->newgiftCallback(nullptr); }, 2.0f},
        {"help_page.png", [](MainSceneLayer* menu) { menu->helpCallback(nullptr); }, 1.0f},
    };
    for (const auto& popup : popups) {
        // Each popup gets its own harness and main menu, so the one before is not still open in
        // the picture.
        RenderHarness harness(360, 640, 640, 1136);
        REQUIRE_GL(harness);
        MainSceneLayer* menu = runMainMenu(harness);
        ASSERT_NE(menu, nullptr);
        popup.open(menu);
        expectMatchesReference(step(harness, popup.seconds), popup.name);
    }
}

// One draw followed through time, with pictures 1.9, 7.2 and 11.2 seconds after the button. The
// waits add up, so a change to one moves the later pictures too.
TEST_F(MenuScreensReference, LuckyDrawSpinningStoppedAndItsPrizeCard) {
    RenderHarness harness(360, 640, 640, 1136);
    REQUIRE_GL(harness);
    MainSceneLayer* menu = runMainMenu(harness);
    ASSERT_NE(menu, nullptr);
    menu->drawcoinCallback(nullptr);
    step(harness, 1.0f);
    Drawlayer* draw = nullptr;
    // The callback does not hand back the layer it opens, so it is looked for by type among the
    // menu's children.
    for (engine::Node* child : menu->getChildren())
        if (auto* found = dynamic_cast<Drawlayer*>(child)) draw = found;
    ASSERT_NE(draw, nullptr);
    // Seeded right before the draw, because the frames run so far may have used up random numbers.
    srand48(28);  // a roll of 980: 50 diamonds
    draw->drawCallback(nullptr);
    // The prize is known before any further frame runs; the animation only shows it.
    ASSERT_EQ(draw->getPrize(), 3);
    expectMatchesReference(step(harness, 1.9f), "lucky_draw_spinning.png");
    step(harness, 3.3f);
    // Checked 5.2 seconds in, so that a wrong movement fails by name and not merely as a picture
    // that differs.
    ASSERT_EQ(draw->getDrawNode()->getAnimation()->getCurrentMovementID(), "roll3_3");
    expectMatchesReference(step(harness, 2.0f), "lucky_draw_prize_card.png");
    expectMatchesReference(step(harness, 4.0f), "lucky_draw_stopped.png");
}

}  // namespace
