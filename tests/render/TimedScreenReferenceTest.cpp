// The timed screen and the result screen drawn with the game's own art.
#include <gtest/gtest.h>

#include "GameScreenRender.h"
#include "ReferenceImage.h"
#include "engine/scene/Director.h"
#include "game/board/BoomAppleTime.h"
#include "game/data/OrchardPopManager.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/Resultlayer.h"
#include "game/screens/ScreenRecipe.h"

namespace {

class TimedScreenReference : public GameScreenRender {
protected:
    // Starts the timed game and draws one frame before looking the screen up by its tag, so the
    // lookup works on a scene that is already running. A missing screen is reported with EXPECT
    // because gtest's ASSERT macros can't be used in a function that returns a value; callers must
    // stop on null themselves.
    GameSceneTime* openGame() {
        engine::Director::getInstance()->runWithScene(GameSceneTime::scene());
        frames(1);
        GameSceneTime* screen = ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

TEST_F(TimedScreenReference, MidGame) {
    GameSceneTime* screen = openGame();
    ASSERT_NE(screen, nullptr);
    // Both conditions must hold in the same check, so a reading of 45 or less taken while the
    // clock is stopped does not end the wait.
    ASSERT_TRUE(frameUntil([screen] { return screen->isClockRunning() && screen->getSeconds() <= 45; }, 30));
    expectMatchesReference(image_, "timed_mid_game.png");
}

TEST_F(TimedScreenReference, TheTimeUpCover) {
    GameSceneTime* screen = openGame();
    ASSERT_NE(screen, nullptr);
    // Waiting for the clock to run comes first: before the game starts it may be stopped as well,
    // and the second wait would then end at once.
    ASSERT_TRUE(frameUntil([screen] { return screen->isClockRunning(); }, 30));
    ASSERT_TRUE(frameUntil([screen] { return !screen->isClockRunning(); }, 70));
    frames(12);
    expectMatchesReference(image_, "timed_time_up.png");
}

TEST_F(TimedScreenReference, TheResultScreenAfterItsAwards) {
    // Both scores are stored in the shared data before the result scene is created, so the screen
    // can read them however early it does so.
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    data->setGameclassscore(3250);
    data->setHistoryTimeScore(5120);
    engine::Director::getInstance()->runWithScene(Resultlayer::scene());
    frames(1);
    Resultlayer* screen = ScreenRecipe::findScreen<Resultlayer>(kTagResultScreen);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(frameUntil([screen] { return screen->isTouchEnabled(); }, 20));
    frames(70);
    expectMatchesReference(image_, "timed_result.png");
}

}  // namespace
