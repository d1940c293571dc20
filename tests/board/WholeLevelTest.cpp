#include <algorithm>

#include "BoardFixture.h"
#include "game/board/rules/BoardShape.h"
#include "game/board/rules/GroupSelection.h"

namespace {

// The first cell (row-major) of a removable group, or -1.
int firstRemovableCell(const FruitBoard* board) {
    const BoardShape shape = board->getShape();
    KindGrid kinds(static_cast<size_t>(shape.cellCount()), 0);
    for (int i = 0; i < shape.cellCount(); ++i) {
        const FruitTile* tile = board->getTile(shape.rowOf(i), shape.columnOf(i));
        kinds[static_cast<size_t>(i)] = tile ? tile->getIndex() : 0;
    }
    for (int i = 0; i < shape.cellCount(); ++i) {
        if (kinds[static_cast<size_t>(i)] != 0 &&
            selectGroup(kinds, shape, shape.rowOf(i), shape.columnOf(i)).size() >= 2) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// A new seeded level played to its end by always touching the first
// removable group once the board rests. With these seeds level 2 is passed
// and level 3 lost, so both endings are played.
TEST_F(BoardTest, AWholeLevelScoresItsRemovalsAndItsLeftoverBonusAndEndsAsItsScoreSays) {
    bool passed = false, lost = false;
    for (int level : {2, 3}) {
        data()->setLevel(level);
        data()->setScore(data()->getTargetScoreByLevel(level - 1));
        const int startScore = data()->getScore();
        engine::testing::recordHostCalls(true);
        srand48(4000 + level);
        BoomApple* board = newBoard();
        ASSERT_TRUE(settle(10)) << "the drop-in ends in play";

        int removalScores = 0;
        int removals = 0;
        while (board->getCurrentStateId() == FruitBoard::kRunning) {
            const int cell = firstRemovableCell(board);
            if (cell < 0) {
                // No group left: the running state sees the level end in its next step.
                stage.step();
                ASSERT_NE(board->getCurrentStateId(), FruitBoard::kRunning);
                break;
            }
            const size_t logged = screen->log().size();
            tapCell(cell / 10, cell % 10);
            // Every selection reports, in this order: its size and points,
            // the new score, the score once more.
            std::vector<ScreenCall> gui;
            for (size_t i = logged; i < screen->log().size(); ++i) {
                if (screen->log()[i].name == "gui") gui.push_back(screen->log()[i]);
            }
            ASSERT_EQ(gui.size(), 3u);
            EXPECT_EQ(gui[0].a, 3);
            EXPECT_EQ(gui[0].c, data()->getScoreByReduceNum(gui[0].b));
            EXPECT_EQ(gui[1].a, 0);
            EXPECT_EQ(gui[2].a, 0);
            removalScores += gui[0].c;
            ++removals;
            EXPECT_EQ(gui[2].b, startScore + removalScores);
            // The removal, its falls and closings, then play again or the level end.
            ASSERT_TRUE(stage.stepUntil(
                [&] {
                    const int state = board->getCurrentStateId();
                    return (state == FruitBoard::kRunning && board->isVerticalFinish()) || state >= FruitBoard::kOver;
                },
                20));
        }
        const int left = board->getLeftStarNum();
        EXPECT_EQ(data()->getScore(), startScore + removalScores + data()->getScoreByLeftNum(left))
            << removals << " removals, " << left << " tiles left";
        const auto last = screen->guiEvents(0).back();
        EXPECT_EQ(last.b, data()->getScore()) << "the bonus is shown";
        if (board->getCurrentStateId() == FruitBoard::kPass) {
            passed = true;
            EXPECT_GE(data()->getScore(), data()->getTargetScoreByLevel(level));
            ASSERT_TRUE(stage.stepUntil([&] { return !screen->calls("createNextLevelScreen").empty(); }, 10));
            EXPECT_EQ(data()->getLevel(), level + 1);
            const auto methods = stage.recordedHostMethods();
            EXPECT_EQ(std::count(methods.begin(), methods.end(), "showAd"), level % 2 == 0 ? 1 : 0);
            EXPECT_EQ(stage.findByTag(666)->getParent(), stage.runningScene());
        } else {
            lost = true;
            EXPECT_LT(data()->getScore(), data()->getTargetScoreByLevel(level));
            ASSERT_TRUE(stage.stepUntil([&] { return !screen->calls("showGameOverLayer").empty(); }, 10));
            EXPECT_EQ(data()->getLevel(), level);
        }
        data()->setGameoverlayerEnabled(false);
    }
    EXPECT_TRUE(passed && lost) << "both endings were played";
}
