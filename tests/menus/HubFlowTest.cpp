// The hub's flows end to end: the main menu starts a classic level behind
// its cover, the level is lost, and the game-over layer leads to the reward
// offer (replay or main menu) or straight back to the main menu.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/screens/Buylayer.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/Gameoverlayer.h"

namespace {

// Runs whole journeys from the menu, so stamina, diamonds and flags carry over from one screen to
// the next as they do in play.
class HubFlowTest : public MenuTest {
protected:
    static GameSceneLayer* classicScreen() { return ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen); }

    // From a new main menu into the classic level, which is then lost with
    // `diamonds` left; returns the screen with its game-over layer up.
    GameSceneLayer* loseALevelFromTheMenu(int diamonds) {
        // Sets diamonds and a full clock itself, so values a test stored for these before the call
        // are lost. Level, score and the continue flags are left as the test set them.
        manager()->setNumBombs(diamonds);
        storeClock(5, 0);
        openMainMenu();
        if (!press("classic start")) return nullptr;
        // Waits for the board as well as the screen, since the screen can be found before its
        // board exists.
        if (!stage().stepUntil([] { return classicScreen() != nullptr && classicScreen()->getBoard() != nullptr; },
                               10.0f))
            return nullptr;
        GameSceneLayer* screen = classicScreen();
        // The present score becomes the start score and 300 points are added on top. The two then
        // differ, so a replay that fails to go back to the start score can be noticed.
        manager()->setLevelStartScore(manager()->getScore());
        manager()->setScore(manager()->getScore() + 300);
        // Raised by hand before the layer is shown, because the test ends the level itself instead
        // of playing the board to its end.
        manager()->setGameoverlayerEnabled(true);
        screen->showGameOverLayer();
        return screen;
    }
    // Searched for on each call, since goonCallback() takes the layer away and an older pointer
    // must not be used after that.
    static Gameoverlayer* gameOver() { return find<Gameoverlayer>(); }
};

TEST_F(HubFlowTest, ALostLevelWithoutDiamondsOffersTheAdvertAndAWatchedOneReplaysTheLevel) {
    GameSceneLayer* lost = loseALevelFromTheMenu(0);
    ASSERT_NE(lost, nullptr);
    // Read before the replay, to compare with the score of the new screen.
    const int startScore = manager()->getLevelStartScore();
    ASSERT_NE(gameOver(), nullptr);
    gameOver()->goonCallback(nullptr);
    Buylayer* offer = find<Buylayer>(lost);
    ASSERT_NE(offer, nullptr) << "too few diamonds for the replay";
    EXPECT_EQ(offer->getLocalZOrder(), 4);
    EXPECT_EQ(prefs()->getIntegerForKey("itemLabel", 0), 1);
    EXPECT_TRUE(manager()->getGameoverlayerEnabled()) << "the board must not open a second game-over layer";
    EXPECT_EQ(gameOver(), nullptr);

    ASSERT_TRUE(pressWhenShown("watch advert"));
    reportAdvertWatched();
    ASSERT_TRUE(stage().stepUntil([lost] { return classicScreen() != nullptr && classicScreen() != lost; }, 2.0f));
    // 0 + 50 for the advert - 5 for the replay = 45.
    EXPECT_EQ(manager()->getNumBombs(), 45);
    EXPECT_EQ(manager()->getScore(), startScore);
    EXPECT_FALSE(manager()->getGameoverlayerEnabled());
}

// 4 diamonds are one short of the replay's price of 5, so the offer still opens. A failed advert
// neither credits nor charges anything: the 4 stay, and the player is sent to the main menu.
TEST_F(HubFlowTest, AFailedAdvertForTheReplayEndsOnTheMainMenu) {
    GameSceneLayer* lost = loseALevelFromTheMenu(4);
    ASSERT_NE(lost, nullptr);
    gameOver()->goonCallback(nullptr);
    ASSERT_TRUE(pressWhenShown("watch advert"));
    reportAdvertFailed();
    ASSERT_TRUE(stage().stepUntil([] { return mainMenu() != nullptr; }, 2.0f));
    EXPECT_EQ(manager()->getNumBombs(), 4);
    EXPECT_EQ(manager()->getEnergyLeft(), 4) << "the lost game's point stays spent";
    EXPECT_FALSE(manager()->getGameoverlayerEnabled());
}

TEST_F(HubFlowTest, ReturningFromTheGameOverLayerGoesHomeAndTheNextStartBeginsAtLevelOne) {
    // Saves a level 4 that was not lost, so the first start continues it. Only then does level 1
    // at the end prove that the loss was recorded.
    manager()->setLevel(4);
    manager()->setScore(9000);
    manager()->SaveDataToLocal();
    prefs()->setBoolForKey("isContinue", true);
    prefs()->setBoolForKey("isDeadOrNot", false);
    GameSceneLayer* lost = loseALevelFromTheMenu(20);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(manager()->getLevel(), 4) << "the saved level was continued";
    gameOver()->returnCallback(nullptr);
    ASSERT_TRUE(stage().stepUntil([] { return mainMenu() != nullptr; }, 5.0f)) << "behind the cover";
    // This flag links the two games: returning home marks the level as lost, and the next classic
    // start therefore begins again at level 1 with 0 points.
    EXPECT_TRUE(prefs()->getBoolForKey("isDeadOrNot", false));

    ASSERT_TRUE(waitForButton("classic start"));
    ASSERT_TRUE(press("classic start"));
    ASSERT_TRUE(stage().stepUntil([] { return classicScreen() != nullptr; }, 5.0f));
    EXPECT_EQ(manager()->getLevel(), 1);
    EXPECT_EQ(manager()->getScore(), 0);
    // 5 - 1 - 1 = 3.
    EXPECT_EQ(manager()->getEnergyLeft(), 3) << "one point for each of the two games";
}

}  // namespace
