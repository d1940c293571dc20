/*
 * Follows a removal from the tap to the settled board: tiles burst one by one in kEliminate, the
 * tiles above fall, and emptied columns are closed to the left. The tests tap a group, then poll
 * the state, the tile phases and the logged playflash calls while the stage steps. Tile pointers
 * taken before a tap show that the same tiles moved and were not replaced.
 */
#include "BoardFixture.h"

namespace {

const char* const kCheckerA = "2323232323";
const char* const kCheckerB = "3232323232";

}  // namespace

TEST_F(BoardTest, ARemovalStepNeedsStrictlyMoreThanAStepGatheredAndComesAtMostOncePerFrame) {
    struct Case {
        float dt;
        // At 0.025 s the first burst comes in the third frame and is logged 2 * 0.025 = 0.05 s
        // after the tap; at 0.2 s it comes in the first frame and is logged at 0.
        int framesToFirstBurst;
        // Works as a switch: 0 skips the spacing check, a value above 0 expects one frame between
        // neighbouring bursts.
        int framesBetweenBursts;
    };
    // 0.025 s frames: 0.05 s gathered is not yet a step, 0.075 s is. Frames
    // of 0.2 s: still one tile per frame.
    for (const Case& c : {Case{0.025f, 3, 0}, Case{0.2f, 1, 1}}) {
        BoomApple* board = continueBoard({"2323232323", "3232323232", "1111323232"});
        tapCell(0, 0);
        const double tappedAt = stage.elapsed();
        ASSERT_TRUE(stage.stepUntil([&] { return screen->calls("playflash").size() == 4u; }, 5, c.dt));
        const auto bursts = screen->calls("playflash");
        // A call is logged with the time before its frame.
        EXPECT_NEAR(bursts[0].time - tappedAt, (c.framesToFirstBurst - 1) * c.dt, 1e-4) << "dt " << c.dt;
        if (c.framesBetweenBursts > 0) {
            for (size_t i = 1; i < bursts.size(); ++i) EXPECT_NEAR(bursts[i].time - bursts[i - 1].time, c.dt, 1e-4);
        }
        (void)board;
    }
}

TEST_F(BoardTest, TilesDieInListOrderAndSettlingWaitsForTheLastDeath) {
    BoomApple* board = continueBoard({"2323232323", "3232323232", "1111323232"});
    const auto countPangs = [this] {
        int pangs = 0;
        for (const std::string& effect : stage.playedEffects()) pangs += effect == "music/pang.mp3" ? 1 : 0;
        return pangs;
    };
    const int pangsBefore = countPangs();
    tapCell(0, 0);
    // Copied by value so that its row and column stay readable while the board works through its
    // list.
    const SelectStar last = board->getSelectStars().back();
    bool lastCellEmptiedBeforeVertical = false;
    ASSERT_TRUE(stage.stepUntil(
        [&] {
            const int state = board->getCurrentStateId();
            // Needs a poll where the cell is already empty but the state is still kEliminate, so
            // kVertical must come in a later frame than the end of the last death.
            if (state == FruitBoard::kEliminate && board->getTile(last.row, last.col) == nullptr) {
                lastCellEmptiedBeforeVertical = true;
            }
            if (state == FruitBoard::kEliminate && board->getSelectStarLeftNum() == 0) {
                // The last death has started; until it ends the cell keeps its tile.
                EXPECT_TRUE(board->getTile(last.row, last.col) == nullptr ||
                            board->getTile(last.row, last.col)->getPhase() == APPLE_DYING);
            }
            return state == FruitBoard::kVertical;
        },
        5));
    EXPECT_TRUE(lastCellEmptiedBeforeVertical) << "the vertical phase starts only after the last death movement";
    const auto bursts = screen->calls("playflash");
    ASSERT_EQ(bursts.size(), 4u);
    for (const ScreenCall& burst : bursts) EXPECT_EQ(burst.a, 1) << "the burst has the tile's kind";
    // Every step sounds, also those that wait for the last death to end.
    EXPECT_GE(countPangs() - pangsBefore, 4);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screen->calls("CongratsOnNumBlocks").empty()) << "no praise for 4 tiles";
}

TEST_F(BoardTest, FiveTilesArePraisedWhenTheirRemovalEnds) {
    BoomApple* board = continueBoard({kCheckerA, kCheckerB, "1111132323"});
    // The tap is on the right end of the run, so the group has to be gathered towards the left.
    // Five is the smallest count that is praised.
    tapCell(0, 4);
    EXPECT_TRUE(screen->calls("CongratsOnNumBlocks").empty());
    ASSERT_TRUE(stage.stepUntil([&] { return board->getCurrentStateId() == FruitBoard::kVertical; }, 5));
    ASSERT_EQ(screen->calls("CongratsOnNumBlocks").size(), 1u);
    EXPECT_EQ(screen->calls("CongratsOnNumBlocks")[0].a, 5);
}

TEST_F(BoardTest, ARemovedBottomTileLetsOnlyItsColumnFallAndBounce) {
    // A vertical pair at the bottom of column 0 under three other tiles.
    BoomApple* board = continueBoard({"2", "3", "4", "1323232323", "1232323232"});
    // The pair at (0, 0) and (1, 0) goes, so these tiles of kinds 4, 3 and 2 fall two rows. The 3
    // then lies at (1, 0) beside the 3 at (1, 1), a new group that keeps the level going.
    std::vector<FruitTile*> above{board->getTile(2, 0), board->getTile(3, 0), board->getTile(4, 0)};
    FruitTile* neighbour = board->getTile(0, 1);
    tapCell(1, 0);
    bool bounced = false, neighbourMoved = false;
    ASSERT_TRUE(stage.stepUntil(
        [&] {
            // The bounce is a passing phase, so it is collected over the frames; a look at the end
            // could miss it.
            for (FruitTile* tile : above) bounced = bounced || tile->getPhase() == APPLE_SETTLED;
            neighbourMoved = neighbourMoved || neighbour->getPhase() != APPLE_IDLE;
            return board->getCurrentStateId() == FruitBoard::kRunning && board->isVerticalFinish();
        },
        10));
    EXPECT_TRUE(bounced) << "fallen tiles play their landing bounce";
    EXPECT_FALSE(neighbourMoved);
    EXPECT_EQ(board->getTile(0, 0), above[0]);
    EXPECT_EQ(board->getTile(1, 0), above[1]);
    EXPECT_EQ(board->getTile(2, 0), above[2]);
    EXPECT_EQ(board->getTile(3, 0), nullptr);
    EXPECT_EQ(above[0]->getPosition(), board->getCellCentre(0, 0));
}

TEST_F(BoardTest, SettlingClosesEmptiedColumnsTowardsTheLeft) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    // In the second case columns 3 and 4 lose just their top tile and move one column left, while
    // columns 6 to 9 move two, past both gaps.
    const Case cases[] = {
        {"a whole column", {"2313232323", "3212323232", "2313232323"}, {"233232323.", "322323232.", "233232323."}},
        // Columns 2 and 5 joined through the top row: one removal empties both.
        {"two columns at once", {"2311113232", "3212312323", "2313213232"}, {"23..3232..", "32232323..", "23323232.."}},
    };
    for (const Case& c : cases) {
        BoomApple* board = continueBoard(c.before);
        tapCell(0, 2);
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(picture(3), c.after) << c.what;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 10; ++col) {
                if (const FruitTile* tile = board->getTile(row, col)) {
                    EXPECT_EQ(tile->getPosition(), board->getCellCentre(row, col)) << c.what;
                }
            }
        }
    }
}
