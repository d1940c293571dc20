// From the hub into the classic game and back: the start buttons with and
// without stamina, the stamina popup that starts the game it was opened
// for, and the reward-advert offer opened on the classic screen.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/screens/Buylayer.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/ScenePrompt.h"
#include "game/screens/Staminapopup.h"

namespace {

// Adds the classic screen's lookup and a saved level to the menu fixture. In these tests the
// manager's NumBombs is the diamond count that prices are taken from; the bombs themselves are
// NumBombLeft.
class GameStartTest : public MenuTest {
protected:
    // Looks the screen up afresh on each call: null while there is none, and a different pointer
    // once a replay has replaced it. Tests rely on both.
    static GameSceneLayer* classicScreen() { return ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen); }
    // Gives up after 10 seconds of stage time and returns false, so a start that never leaves the
    // menu fails the caller's assertion instead of hanging.
    bool waitForClassicScreen() {
        return stage().stepUntil([] { return classicScreen() != nullptr; }, 10.0f);
    }

    // A classic level 3 in progress: started at 2000, now at 2600.
    static void savedLevelInProgress() {
        // The level data goes through the manager and is then saved, while the two flags are
        // written straight to the preferences. Together they describe a level that the next
        // classic start continues; a test that wants another outcome overwrites the flags after
        // this call.
        manager()->setLevel(3);
        manager()->setLevelStartScore(2000);
        manager()->setScore(2600);
        manager()->SaveDataToLocal();
        prefs()->setBoolForKey("isContinue", true);
        prefs()->setBoolForKey("isDeadOrNot", false);
    }
};

TEST_F(GameStartTest, AStartSpendsOnePointBehindTheCoverThenOpensTheClassicLevel) {
    // A full clock has no countdown, so the start has to begin one: {5, 0} becomes {4, 600}.
    storeClock(5, 0);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(press("classic start"));
    EXPECT_EQ(manager()->getEnergyLeft(), 4);
    EXPECT_EQ(manager()->getTimeRecover(), 600);
    EXPECT_EQ(menu->getStaminaText(), "4");
    EXPECT_EQ(menu->getCountdownText(), "10:00");
    EXPECT_EQ(manager()->getGameclass(), 1);
    EXPECT_EQ(menu->getCoverNode()->getAnimation()->getCurrentMovementID(), "cover2");
    EXPECT_TRUE(targetLabels().empty()) << "the menu takes no more touches";
    EXPECT_TRUE(menu->isClockTicking()) << "the clock keeps ticking under the cover";

    ASSERT_TRUE(waitForClassicScreen());
    // Checked at the press and again here, so that a second point taken while the classic screen
    // opens would be noticed.
    EXPECT_EQ(manager()->getEnergyLeft(), 4) << "one point per game";
    EXPECT_FALSE(manager()->getIsMainlayer());
}

// Same price as a classic start, but the game class is 2 instead of 1 and the screen is found
// under a tag of its own.
TEST_F(GameStartTest, TheTimedStartSpendsOnePointAndOpensAOneMinuteGame) {
    storeClock(5, 0);
    ASSERT_NE(openMainMenu(), nullptr);
    ASSERT_TRUE(press("timed start"));
    EXPECT_EQ(manager()->getEnergyLeft(), 4);
    EXPECT_EQ(manager()->getGameclass(), 2);
    ASSERT_TRUE(
        stage().stepUntil([] { return ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen) != nullptr; }, 10.0f));
    EXPECT_EQ(ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen)->getSeconds(), 60);
}

TEST_F(GameStartTest, ARunningCountdownContinuesWhenAGameStarts) {
    storeClock(3, 42);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(press("classic start"));
    // Read right after the press, without stepping the stage: the clock goes on ticking under the
    // cover, and a later look could find less than 42.
    EXPECT_EQ(manager()->getEnergyLeft(), 2);
    EXPECT_EQ(manager()->getTimeRecover(), 42);
}

TEST_F(GameStartTest, WithoutStaminaTheStartOpensTheStaminaPopupAndSpendsNothing) {
    storeClock(0, 300);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(press("classic start"));
    ASSERT_NE(find<Staminapopup>(menu), nullptr);
    EXPECT_EQ(manager()->getEnergyLeft(), 0);
    // 1 marks the popup as opened by the classic start. A purchase uses this to start the game and
    // sets it back to 0.
    EXPECT_EQ(manager()->getStaminaClass(), 1);
    EXPECT_EQ(manager()->getGameclass(), 1);
    EXPECT_EQ(menu->getCoverNode()->getAnimation()->getCurrentMovementID(), "cover1");
    // Two seconds are let pass first, so that the missing classic screen means no game was
    // started, not that it was still on its way.
    stage().stepFor(2.0f);
    EXPECT_EQ(classicScreen(), nullptr);
}

// isContinue and isDeadOrNot decide the start. With a level that was not lost, "continue" becomes
// true and level 3 with 2600 points comes back; after a lost one the game begins at level 1 with 0
// points. Without isContinue, "continue" stays false, level and score are left alone and
// isFirstTime becomes true.
TEST_F(GameStartTest, TheClassicStartContinuesASavedLevelOrStartsAgainAfterALostOne) {
    const struct {
        const char* what;
        bool isContinue, isDeadOrNot;
        bool continueBefore, continued;
        int level, score;
    } cases[] = {
        {"the last level was not lost", true, false, false, true, 3, 2600},
        {"the last level was lost", true, true, true, false, 1, 0},
        {"no classic game yet: nothing to continue", false, true, false, false, 3, 2600},
    };
    for (const auto& c : cases) {
        // Set up anew for each row, because the lost-level row leaves the manager at level 1 with
        // score 0. The row's own flags must follow this call, which writes isContinue and
        // isDeadOrNot itself.
        savedLevelInProgress();
        prefs()->setBoolForKey("isContinue", c.isContinue);
        prefs()->setBoolForKey("isDeadOrNot", c.isDeadOrNot);
        // In the first two rows this is the opposite of the expected result, so the start has to
        // write the flag for the check to pass.
        prefs()->setBoolForKey("continue", c.continueBefore);
        prefs()->setBoolForKey("isFirstTime", false);
        storeClock(5, 0);
        openMainMenu();
        ASSERT_TRUE(press("classic start")) << c.what;
        ASSERT_TRUE(waitForClassicScreen()) << c.what;
        EXPECT_EQ(prefs()->getBoolForKey("continue", false), c.continued) << c.what;
        EXPECT_EQ(manager()->getLevel(), c.level) << c.what;
        EXPECT_EQ(manager()->getScore(), c.score) << c.what;
        EXPECT_EQ(prefs()->getBoolForKey("isFirstTime", false), !c.isContinue) << c.what;
    }
}

// The purchase and the game's price are settled in one press. For "buy 8", 45 - 40 leaves 5
// diamonds, the maximum rises from 5 to 8, and 0 + 8 - 1 leaves 7 points. For "buy 5", 30 - 30
// leaves 0 diamonds, the maximum stays at 5, and 0 + 5 - 1 leaves 4. Its row has a level that was
// not lost and still expects a new run.
TEST_F(GameStartTest, APurchaseOpenedByTheStartButtonStartsThatGame) {
    const struct {
        const char* what;
        const char* button;
        int diamonds;
        bool lastLost;
        int diamondsLeft, stamina, maximum;
        bool continued;
        int level;
    } cases[] = {
        {"8 points, saved level resumed", "buy 8", 45, false, 5, 7, 8, true, 3},
        {"8 points after a lost level", "buy 8", 45, true, 5, 7, 8, false, 1},
        {"5 points always start a new run", "buy 5", 30, false, 0, 4, 5, false, 1},
    };
    for (const auto& c : cases) {
        savedLevelInProgress();
        prefs()->setBoolForKey("isDeadOrNot", c.lastLost);
        // The "buy 8" rows raise the maximum to 8, so it is put back before each case.
        manager()->setMaxStamina(5);
        manager()->setNumBombs(c.diamonds);
        storeClock(0, 300);
        openMainMenu();
        ASSERT_TRUE(press("classic start")) << c.what;
        ASSERT_TRUE(press(c.button)) << c.what;
        EXPECT_EQ(manager()->getNumBombs(), c.diamondsLeft) << c.what;
        EXPECT_EQ(manager()->getMaxStamina(), c.maximum) << c.what;
        EXPECT_EQ(manager()->getEnergyLeft(), c.stamina) << c.what << ": the game's point is spent";
        // The stored 300 s do not survive: filling the clock clears the countdown, and spending
        // the game's point starts a full period.
        EXPECT_EQ(manager()->getTimeRecover(), 600) << c.what << ": the countdown starts over";
        EXPECT_EQ(manager()->getStaminaClass(), 0) << c.what;
        ASSERT_TRUE(waitForClassicScreen()) << c.what;
        // The fallback is the opposite of the expected value, so a key that was never written
        // fails the check.
        EXPECT_EQ(prefs()->getBoolForKey("continue", !c.continued), c.continued) << c.what;
        EXPECT_EQ(manager()->getLevel(), c.level) << c.what;
    }
}

TEST_F(GameStartTest, ASuccessfulAdvertForTheReplayRestartsTheLevelFromItsStartScore) {
    savedLevelInProgress();
    manager()->setNumBombs(0);
    stage().runScene(GameSceneLayer::scene());
    // Kept to tell the replay from this screen. Further down the pointer is only compared, not
    // followed, once the replay may have replaced the screen.
    GameSceneLayer* failed = classicScreen();
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(stage().stepUntil([failed] { return failed->getBoard() != nullptr; }, 5.0f));
    manager()->setLevelStartScore(2000);
    manager()->setScore(2300);  // the level ended below its target
    // Label 1 is the offer for a replay. The layer is added by hand here, so the test also sets
    // the label and the game-over flag itself.
    prefs()->setIntegerForKey("itemLabel", 1);
    manager()->setGameoverlayerEnabled(true);
    failed->addChild(Buylayer::create(), 4);
    ASSERT_TRUE(waitForButton("watch advert"));
    reportAdvertWatched();
    ASSERT_TRUE(stage().stepUntil([failed] { return classicScreen() != nullptr && classicScreen() != failed; }, 2.0f));
    EXPECT_EQ(manager()->getNumBombs(), 45) << "50 credited, 5 charged for the replay";
    EXPECT_EQ(classicScreen()->getBombNum(), 45);
    // The replay drops the 300 points made in this level: 2300 goes back to the start score of
    // 2000, and the level stays at 3.
    EXPECT_EQ(manager()->getScore(), 2000);
    EXPECT_EQ(manager()->getLevel(), 3);
    EXPECT_FALSE(prefs()->getBoolForKey("continue", true));
    EXPECT_FALSE(manager()->getGameoverlayerEnabled());
}

// The callbacks are called through member pointers, so no button has to be on show. Diamonds and
// bomb share label 2; paint has 3 and refresh 4.
TEST_F(GameStartTest, TheClassicScreensButtonsOpenTheOfferWithTheirLabel) {
    const struct {
        const char* what;
        void (GameSceneLayer::*button)(engine::Ref*);
        int label;
    } cases[] = {
        {"diamonds", &GameSceneLayer::plusCallback, 2},
        {"bomb", &GameSceneLayer::bombCallback, 2},
        {"paint", &GameSceneLayer::paintCallback, 3},
        {"refresh", &GameSceneLayer::rainbowCallback, 4},
    };
    for (const auto& c : cases) {
        // With no items left, the bomb, paint and refresh callbacks have nothing to use and open
        // the offer. The 3 diamonds matter again after the loop.
        manager()->setNumBombs(3);
        manager()->setNumBombLeft(0);
        manager()->setNumPaintLeft(0);
        manager()->setNumRefreshLeft(0);
        // A new scene for each row, so the offer found below belongs to this row's button. The
        // last row's offer stays open for the advert part.
        stage().runScene(GameSceneLayer::scene());
        GameSceneLayer* screen = classicScreen();
        ASSERT_NE(screen, nullptr);
        (screen->*c.button)(nullptr);
        Buylayer* offer = find<Buylayer>(screen);
        ASSERT_NE(offer, nullptr) << c.what;
        EXPECT_EQ(offer->getLocalZOrder(), 9) << c.what;
        EXPECT_EQ(prefs()->getIntegerForKey("itemLabel", 0), c.label) << c.what;
    }

    // A watched advert: the reward and its card on the classic screen's scene.
    ASSERT_TRUE(waitForButton("watch advert"));
    reportAdvertWatched();
    ASSERT_TRUE(stage().stepUntil([] { return find<ScenePrompt>() != nullptr; }, 2.0f));
    // 3 + 50 = 53. Nothing is charged here, unlike the replay offer, which takes 5 of the 50 at
    // once.
    EXPECT_EQ(manager()->getNumBombs(), 53);
    EXPECT_EQ(find<ScenePrompt>()->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(find<Buylayer>(), nullptr);
    EXPECT_NE(classicScreen(), nullptr) << "the level goes on";
}

}  // namespace
