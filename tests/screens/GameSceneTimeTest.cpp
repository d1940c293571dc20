/*
 * Plays the timed screen on the headless stage: a one-minute countdown over a board of 8 rows and
 * 7 columns. A test opens the screen, which starts under a ready/go cover, and then usually waits
 * in playing until the clock runs and touches are open. From there it moves on by clock ticks or
 * by stepping, and reads the labels, the board, the manager and the layers lying over the screen.
 * The same cover class serves at the start and at time-up, so its presence has to be read together
 * with the state of the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/board/BoomAppleTime.h"
#include "game/screens/GameSceneTime.h"
#include "game/screens/MainSceneLayer.h"
#include "game/screens/Pauselayer.h"
#include "game/screens/Resultlayer.h"
#include "game/screens/SceneCover.h"
#include "game/screens/ScreenRecipe.h"
#include "game/screens/Shadelayer.h"

namespace {

class GameSceneTimeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Pins the system time for each test. The countdown still moves, since it follows the
        // stage's steps and not this clock.
        engine::Clock::setFixed(1700000000);
    }
    void TearDown() override {
        // The fixed time is global and would otherwise reach tests outside this fixture.
        engine::Clock::useSystemClock();
        ScreenTest::TearDown();
        engine::AudioEngine::getInstance()->clearRecordedCalls();
    }
    // Returns while the ready/go cover is still up and the clock stands. A test that wants to play
    // calls playing next.
    GameSceneTime* open() {
        stage().runScene(GameSceneTime::scene());
        auto* screen = ScreenRecipe::findScreen<GameSceneTime>(kTagTimedScreen);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Until "Go!" has started the clock and the board takes touches.
    void playing(GameSceneTime* screen) {
        // All three conditions are needed for a tap to count: the clock started, touches open and
        // the board at rest. A failed ASSERT leaves just this helper, and the calling test goes
        // on.
        ASSERT_TRUE(stage().stepUntil(
            [screen] {
                return screen->isClockRunning() && screen->isTouchEnabled() &&
                       screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning;
            },
            20));
    }
    // Steps up to the next change of the seconds, whatever the frame it falls on. It gives false
    // if two seconds pass without one, as when the clock has stopped.
    bool tick(GameSceneTime* screen) {
        const int before = screen->getSeconds();
        return stage().stepUntil([screen, before] { return screen->getSeconds() != before; }, 2);
    }
    template <typename T>
    static T* childOf(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // A tile of a removable group, or (-1, -1).
    static std::pair<int, int> removableCell(GameSceneTime* screen) {
        std::vector<engine::TouchTarget> targets;
        screen->appendTouchTargets(targets);
        // A target carries an area but no row or column, so each cell's centre is looked up in the
        // tile areas. The scan starts at row 0, column 0 and returns the first hit.
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 7; ++col)
                for (const auto& t : targets)
                    if (t.kind == "tile" && t.area.containsPoint(screen->getBoard()->getCellCentre(row, col)))
                        return {row, col};
        return {-1, -1};
    }
    void tapBone(GameSceneTime* screen, const char* bone) {
        const engine::Rect r = ScreenRecipe::boneRect(screen->getHud(), bone);
        stage().tap(r.getCenter());
    }
};

TEST_F(GameSceneTimeTest, TheClockShowsAMinuteCountsDownAndOneTickAfterZeroTheGameEnds) {
    GameSceneTime* screen = open();
    EXPECT_EQ(screen->getTag(), 896);
    EXPECT_EQ(screen->getClockLabel()->getString(), "01:00");
    EXPECT_EQ(screen->getBoard()->getLeftStarNum(), 56) << "the board comes with the screen";
    EXPECT_NE(childOf<SceneCover>(screen), nullptr) << "ready/go";
    // The item counts stay blank until the clock has ticked; after the first tick the label shows
    // the real number.
    EXPECT_EQ(screen->getItemBar().getCountLabel(ItemBar::kBomb)->getString(), "");
    playing(screen);
    EXPECT_EQ(childOf<SceneCover>(screen), nullptr) << "the cover left when the clock started";

    ASSERT_TRUE(tick(screen));
    // The first tick still shows the full minute and the second shows 00:59, so the display runs
    // one tick behind.
    EXPECT_EQ(screen->getClockLabel()->getString(), "01:00");
    EXPECT_EQ(screen->getItemBar().getCountLabel(ItemBar::kBomb)->getString(),
              std::to_string(manager()->getNumBombLeft()));
    ASSERT_TRUE(tick(screen));
    EXPECT_EQ(screen->getClockLabel()->getString(), "00:59");
    // Ticks 1 and 2 are done above. Tick t shows 61 - t seconds, so the 61st brings 00:00 with the
    // clock still running.
    for (int t = 3; t <= 61; ++t) ASSERT_TRUE(tick(screen)) << t;
    EXPECT_EQ(screen->getClockLabel()->getString(), "00:00");
    EXPECT_EQ(childOf<SceneCover>(screen), nullptr);

    // The 62nd tick: touches off, the time-up cover, then the result screen.
    ASSERT_TRUE(stage().stepUntil([screen] { return !screen->isClockRunning(); }, 2));
    EXPECT_FALSE(screen->isTouchEnabled());
    // The check above found no cover at 00:00, so this is a new one and not the ready/go cover
    // left behind.
    SceneCover* cover = childOf<SceneCover>(screen);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getPopup()->getAnimation()->getCurrentMovementID(), "popup4");
    EXPECT_EQ(manager()->getTimeModeStart(), 1);
    ASSERT_TRUE(
        stage().stepUntil([] { return ScreenRecipe::findScreen<Resultlayer>(kTagResultScreen) != nullptr; }, 20));
}

// The HUD's scale is stored for the board with its bottom height, which
// keeps 870 HUD points on screen class 1 and 860 on the others.
TEST_F(GameSceneTimeTest, TheHudScaleIsStoredWithTheBoardsBottomByScreenClass) {
    for (const int screenClass : {4, 1}) {
        SCOPED_TRACE(screenClass);
        manager()->setResLabel(screenClass);
        manager()->setArmaScale(0.5f);
        GameSceneTime* screen = open();
        const float s = screen->getHud()->getScale();
        EXPECT_FLOAT_EQ(manager()->getArmaScale(), s);
        // With a visible height of 960 and a scale of 1, class 1 gets a bottom of (960 - 870) / 2
        // = 45 and the others get 50.
        const float hudHeight = screenClass == 1 ? 870.0f : 860.0f;
        EXPECT_FLOAT_EQ(manager()->getBottomHeight(), (ScreenRecipe::visibleRect().size.height - hudHeight * s) * 0.5f);
    }
}

TEST_F(GameSceneTimeTest, TheCoversSwallowEveryTouchAboveTheHud) {
    GameSceneTime* screen = open();
    SceneCover* ready = childOf<SceneCover>(screen);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(ready), -133);
    screen->OnOpenTouch();  // even with the HUD open, nothing under the cover reacts
    // The taps below try an item box, a tile and the pause button in turn, each with a sign that
    // would show if the touch got through: the bombing flag, the score and a pause layer.
    const engine::Rect bomb = ScreenRecipe::boneRect(screen->getHud(), "box_bomb");
    stage().tap(bomb.getCenter());
    EXPECT_FALSE(screen->getIsBombing());
    stage().tap(screen->getBoard()->getCellCentre(3, 3));
    EXPECT_EQ(manager()->getGameclassscore(), 0);
    EXPECT_EQ(childOf<Pauselayer>(screen), nullptr);
    tapBone(screen, "option_btn");
    EXPECT_EQ(childOf<Pauselayer>(screen), nullptr) << "the bone buttons are covered too";
}

TEST_F(GameSceneTimeTest, ThePauseLetsTheClockAndTheBoardRunOnAndBackSavesAndLeaves) {
    GameSceneTime* screen = open();
    playing(screen);
    // The cell has to be picked before the pause opens, because under it the screen offers no
    // targets and the search would give (-1, -1).
    const auto [row, col] = removableCell(screen);
    ASSERT_GE(row, 0);
    tapBone(screen, "option_btn");
    auto* pause = childOf<Pauselayer>(screen);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), 0);
    const int seconds = screen->getSeconds();
    stage().stepFor(3.0f);
    // Three seconds hold at least two whole ticks, wherever between two ticks the pause began.
    EXPECT_LE(screen->getSeconds(), seconds - 2) << "the clock runs under the pause";
    std::vector<engine::TouchTarget> covered;
    screen->appendTouchTargets(covered);
    EXPECT_TRUE(covered.empty()) << "the automatic player sees nothing to touch under the pause";
    stage().tap(screen->getBoard()->getCellCentre(row, col));
    EXPECT_EQ(manager()->getGameclassscore(), 0) << "touches are held back";
    // The pause layer has no menu at first, so a tap on its button before this point would find
    // nothing to press.
    ASSERT_TRUE(stage().stepUntil([pause] { return pause->getMenu() != nullptr; }, 10));
    const engine::Rect goon = ScreenRecipe::boneRect(pause->getPanel(), "btn_goon");
    stage().tap(goon.getCenter());
    EXPECT_EQ(childOf<Pauselayer>(screen), nullptr);
    stage().tap(screen->getBoard()->getCellCentre(row, col));
    // The same cell scores now, which shows that the earlier tap failed because of the pause and
    // not because of the tile.
    EXPECT_GT(manager()->getGameclassscore(), 0);

    // The removal just started must finish and touches must open again before the back button is
    // tried.
    ASSERT_TRUE(stage().stepUntil(
        [screen] {
            return screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning && screen->isTouchEnabled();
        },
        10));
    tapBone(screen, "back_btn");
    // The change to the main menu takes effect in this step.
    stage().step();
    EXPECT_NE(ScreenRecipe::findScreen<MainSceneLayer>(kTagMainMenu), nullptr);
}

TEST_F(GameSceneTimeTest, ARemovalInProgressAtTimeUpCompletesUnderTheCover) {
    GameSceneTime* screen = open();
    playing(screen);
    while (screen->getSeconds() >= 0) ASSERT_TRUE(tick(screen));
    // The seconds are below zero now, but the clock runs for one more tick. The tap must fall
    // inside that last second, hence the short limit.
    ASSERT_TRUE(stage().stepUntil(
        [screen] {
            return screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning && screen->isTouchEnabled();
        },
        1));
    const auto [row, col] = removableCell(screen);
    ASSERT_GE(row, 0);
    stage().tap(screen->getBoard()->getCellCentre(row, col));
    const int score = manager()->getGameclassscore();
    ASSERT_GT(score, 0) << "the score was added at the selection";
    // The board is still busy with the removal here. Were it already at rest, the time-up below
    // would interrupt nothing and the test would show nothing.
    ASSERT_NE(screen->getBoard()->getCurrentStateId(), FruitBoard::kRunning);
    ASSERT_TRUE(stage().stepUntil([screen] { return !screen->isClockRunning(); }, 2));
    ASSERT_NE(childOf<SceneCover>(screen), nullptr);
    ASSERT_TRUE(
        stage().stepUntil([screen] { return screen->getBoard()->getCurrentStateId() == FruitBoard::kRunning; }, 10));
    // 8 rows of 7 make 56, so the gaps were filled again although the game had ended.
    EXPECT_EQ(screen->getBoard()->getLeftStarNum(), 56) << "removed and refilled underneath";
    // The points came with the tap, and finishing the removal adds none a second time.
    EXPECT_EQ(manager()->getGameclassscore(), score);
}

TEST_F(GameSceneTimeTest, PraiseAboveTheCoverAPopWithEachBurstAndThePickerOnTheSevenColumns) {
    GameSceneTime* screen = open();
    playing(screen);
    screen->CongratsOnNumBlocks(5);
    engine::Node* word = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        auto* a = dynamic_cast<engine::Armature*>(child);
        if (a != nullptr && a->getName() == "popup_word") word = a;
    }
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getLocalZOrder(), 3);
    // The screen's own word handler: the end of the second movement takes the word away.
    const engine::RefPtr<engine::Node> kept(word);
    // Called directly with the finished movement, so the test need not wait for the animation. The
    // reference in kept lets getParent be read after the screen has let the word go.
    screen->animationEventWord(static_cast<engine::Armature*>(word), engine::COMPLETE, "word1_2");
    EXPECT_EQ(word->getParent(), nullptr);

    // Recording starts right before the burst, so that the pop is the whole list.
    engine::testing::recordAudioCalls();
    screen->playflash(100, 100, 4);
    EXPECT_EQ(stage().playedEffects(), std::vector<std::string>{"music/pop.mp3"});

    // Column 6 is the last of the seven, counted from 0, so the arrow is checked at the edge of
    // the board.
    screen->displayPainting(2, 6, screen->getBoard()->getSheetKind(2, 6));
    auto* picker = childOf<Shadelayertime>(screen);
    ASSERT_NE(picker, nullptr);
    const engine::Vec2 centre = screen->getBoard()->getCellCentre(2, 6);
    EXPECT_NEAR(picker->getArrow()->getPositionX(), centre.x, 0.01);
    // The arrow points at the cell's top edge: with cells 80 wide it sits 40 above the centre.
    EXPECT_NEAR(picker->getArrow()->getPositionY(), centre.y + 0.5f * screen->getBoard()->getCellWidth(), 0.01);
}

}  // namespace
