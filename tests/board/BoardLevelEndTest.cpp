/*
 * Plays boards to the end of a level and checks the bonus, the clearing of leftover tiles, the
 * move to the next level and the game over layer. Several tests tap the last group away, then step
 * the stage until a state or a logged screen call shows up. Waits are measured from the first poll
 * that sees the end state to the logged call times. The last two tests start from saved boards
 * that have no group or hold invalid kinds.
 */
#include "BoardFixture.h"

#include <algorithm>

namespace {

const char* const kCheckerA = "2323232323";

bool hasHostCall(const engine::testing::Stage& stage, const std::string& method) {
    const auto methods = stage.recordedHostMethods();
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

}  // namespace

TEST_F(BoardTest, AnEmptiedBoardEarnsTheFullBonusAndWaitsBeforeTheNextLevel) {
    data()->setLevel(1);
    data()->setScore(990);
    BoomApple* board = continueBoard({"11"});
    engine::testing::recordHostCalls(true);
    tapCell(0, 0);
    // Negative means the end state has not been seen yet; the predicate stores the time once, at
    // the first poll that finds kPass.
    double levelEndAt = -1;
    ASSERT_TRUE(stage.stepUntil(
        [&] {
            if (levelEndAt < 0 && board->getCurrentStateId() == FruitBoard::kPass) levelEndAt = stage.elapsed();
            return !screen->calls("createNextLevelScreen").empty();
        },
        10));
    EXPECT_EQ(board->getLeftStarNum(), 0);
    EXPECT_TRUE(screen->calls("playflash").size() == 2u) << "only the two removed tiles burst";
    const double waited = screen->calls("createNextLevelScreen")[0].time - levelEndAt;
    EXPECT_GE(waited, 0.5 + 0.3) << "0.5 s before clearing, then 0.3 s of step time";
    EXPECT_LT(waited, 0.5 + 0.05 + 0.3 * 3 + 0.1);
    // The pair brings 20 points and a board with nothing left brings the full 2000, so 990 becomes
    // 3010.
    EXPECT_EQ(data()->getScore(), 990 + 20 + 2000);
    EXPECT_EQ(data()->getLevelStartScore(), 3010) << "the next level starts from the bonus-included score";
    EXPECT_EQ(data()->getLevel(), 2);
    // The default of true makes a missing key fail, so the flag must really have been stored as
    // false.
    EXPECT_FALSE(prefs()->getBoolForKey("continue", true));
    EXPECT_FALSE(hasHostCall(stage, "showAd")) << "no interstitial after an odd level";
}

TEST_F(BoardTest, LeftoverTilesEarnTheirBonusFirstAndAreClearedTopRightFirst) {
    BoomApple* board = continueBoard({"11", "234"});
    tapCell(1, 0);
    double levelEndAt = -1;
    ASSERT_TRUE(stage.stepUntil(
        [&] {
            // Runs once, at the first poll in kPass, because the clearing that follows changes the
            // tile count read here.
            if (levelEndAt < 0 && board->getCurrentStateId() == FruitBoard::kPass) {
                levelEndAt = stage.elapsed();
                EXPECT_EQ(data()->getScore(), 20 + 1820) << "the bonus is counted before the tiles go";
                EXPECT_EQ(board->getLeftStarNum(), 3);
            }
            return !screen->calls("createNextLevelScreen").empty();
        },
        10));
    EXPECT_EQ(screen->calls("getPopupScore").at(0).a, 3);
    auto bursts = screen->calls("playflash");
    ASSERT_EQ(bursts.size(), 2u + 3u);
    // Drops the bursts of the tapped pair. What stays is the bottom row 2, 3, 4, cleared from
    // right to left: 4, then 3, then 2.
    bursts.erase(bursts.begin(), bursts.begin() + 2);
    EXPECT_EQ(bursts[0].a, 4);
    EXPECT_EQ(bursts[1].a, 3);
    EXPECT_EQ(bursts[2].a, 2);
    EXPECT_GE(bursts[0].time - levelEndAt, 0.5);
    for (size_t i = 1; i < bursts.size(); ++i) EXPECT_GE(bursts[i].time - bursts[i - 1].time, 0.05 - 1e-6);
}

TEST_F(BoardTest, ALostLevelOpensTheGameOverLayerOnceAndKeepsItsTilesStill) {
    // After the pair, twelve tiles without a group are left: no bonus.
    BoomApple* board = continueBoard({"2113", "3232", "2323", "3232"});
    tapCell(3, 1);
    ASSERT_TRUE(stage.stepUntil([&] { return board->getCurrentStateId() == FruitBoard::kOver; }, 10));
    EXPECT_EQ(data()->getScore(), 20);
    ASSERT_TRUE(stage.stepUntil([&] { return !screen->calls("showGameOverLayer").empty(); }, 10));
    // Two more seconds give a second layer time to show up if the end state opened one again.
    stage.stepFor(2.0f);
    EXPECT_EQ(screen->calls("showGameOverLayer").size(), 1u) << "never stacked twice";
    EXPECT_TRUE(data()->getGameoverlayerEnabled());
    EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kOver) << "the state stays";
    const auto hide = screen->calls("hideleftscore");
    ASSERT_FALSE(hide.empty());
    EXPECT_LE(hide[0].time, screen->calls("showGameOverLayer")[0].time);
    EXPECT_EQ(board->getLeftStarNum(), 0);
}

TEST_F(BoardTest, APassedLevelReplacesItsScreenInItsOwnStepWithAnInterstitialAfterAnEvenLevel) {
    data()->setLevel(2);
    data()->setScore(480);
    continueBoard({"11"});
    RecordingScreen* first = screen;
    const int destroyedBefore = RecordingScreen::s_destroyed;
    tapCell(0, 0);
    ASSERT_TRUE(stage.stepUntil([&] { return !first->calls("createNextLevelScreen").empty(); }, 10));
    EXPECT_TRUE(hasHostCall(stage, "showAd"));
    EXPECT_EQ(data()->getLevel(), 3);
    engine::Node* next = stage.findByTag(666);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first) << "a new screen took the old one's place";
    EXPECT_EQ(first->getParent(), nullptr);
    // The fixture's reference has kept the old screen alive for the checks above; once it is
    // dropped the step can destroy the screen, so first must not be used again.
    keepScreen = nullptr;
    stage.step();
    EXPECT_EQ(RecordingScreen::s_destroyed, destroyedBefore + 1) << "the old screen goes once its step is over";
}

TEST_F(BoardTest, AContinuedBoardWithoutAGroupGoesStraightToItsLevelEnd) {
    struct Case {
        int score;
        int state;
    };
    for (const Case& c : {Case{0, FruitBoard::kOver}, Case{5000, FruitBoard::kPass}}) {
        data()->setScore(c.score);
        data()->setGameoverlayerEnabled(false);
        BoomApple* board = continueBoard({kCheckerA, "3232323232"});
        EXPECT_EQ(board->getCurrentStateId(), c.state) << "score " << c.score;
        EXPECT_EQ(screen->calls("getPopupScore").at(0).a, 20);
        EXPECT_EQ(data()->getScore(), c.score) << "no bonus on this path";
    }
}

TEST_F(BoardTest, ACorruptSavedBoardLeavesBadCellsEmptyAndPlaysOn) {
    writeSavedBoard({"2323", "3232", "1132"});
    // Kinds run from 1 to 5, so 9, -4 and 6 are invalid, and 12 saved cells less these 3 give 9
    // tiles. They must be written before startScreen, which builds the board from the saved cells.
    data()->setBlockIndex(0, 2, 9);
    data()->setBlockIndex(0, 3, -4);
    data()->setBlockIndex(1, 0, 6);
    BoomApple* board = startScreen();
    EXPECT_EQ(board->getTile(0, 2), nullptr);
    EXPECT_EQ(board->getTile(0, 3), nullptr);
    EXPECT_EQ(board->getTile(1, 0), nullptr);
    EXPECT_EQ(board->getLeftStarNum(), 9);
    tapCell(0, 0);  // the pair at (0,0), (0,1) still plays
    EXPECT_EQ(screen->guiEvents(3).at(0).b, 2);
    EXPECT_TRUE(stage.stepUntil(
        [&] {
            const int state = board->getCurrentStateId();
            // Either outcome will do, play going on with the columns at rest or the level ending,
            // as long as the board does not get stuck.
            return (state == FruitBoard::kRunning && board->isVerticalFinish()) || state >= FruitBoard::kOver;
        },
        10));
}
