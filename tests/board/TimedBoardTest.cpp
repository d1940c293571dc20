/*
 * Tests the timed board, 8 rows of 7 tiles, which keeps its score in the game class score of
 * data() and refills removed cells from above the screen. Tests that need a known layout get it
 * from restingTimedBoard, then tap and wait for the logged OnOpenTouch, the sign that the board is
 * full and at rest again. Several also check that classic data, such as the saved board and the
 * level, stays as it was.
 */
#include "BoardFixture.h"

#include "game/board/AppleTime.h"

namespace {

// Adds a board with a predictable layout to the common fixture, so a test can name the tiles it
// removes and work out the score by hand.
class TimedBoardTest : public BoardTest {
protected:
    // A new timed board, dropped in and at rest, repainted as a checkerboard
    // of kinds 2 and 3 with a pair of grapes at (5, 0), (5, 1) (so the level
    // goes on) and the given cells set to `kind`.
    BoomAppleTime* restingTimedBoard(const std::vector<std::pair<int, int>>& cells = {}, int kind = 1) {
        BoomAppleTime* board = startTimedScreen();
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and this
        // function returns a pointer.
        EXPECT_TRUE(stage.stepUntil([&] { return board->getCurrentStateId() == FruitBoard::kRunning; }, 10));
        for (int row = 0; row < 8; ++row) {
            // Even sums of row and column get kind 2 and odd ones kind 3, so side neighbours
            // differ.
            for (int col = 0; col < 7; ++col) board->OnItemPaint(row, col, (row + col) % 2 == 0 ? 2 : 3);
        }
        board->OnItemPaint(5, 0, 5);
        board->OnItemPaint(5, 1, 5);
        // Painted last, so the given cells win over both the checkerboard and the grapes.
        for (const auto& [row, col] : cells) board->OnItemPaint(row, col, kind);
        // Calls logged during the start must not count: tests wait for the first OnOpenTouch in
        // the log, and an earlier one would end the wait at once.
        screen->clearLog();
        return board;
    }
    bool allResting(const FruitBoard* board) const {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 7; ++col) {
                const FruitTile* tile = board->getTile(row, col);
                // An empty cell counts as not at rest, so a true result also means that the board
                // is full.
                if (tile == nullptr || !tile->isResting()) return false;
            }
        }
        return true;
    }
};

}  // namespace

TEST_F(TimedBoardTest, ANewBoardHas56TilesDroppingFromFifteenRowsAboveTheirCells) {
    // Row 0 gets 54321 and row 1 gets 12345, so the checks at the end find 5 at (0, 0) and at (1,
    // 4), and 0 in the unused cell (7, 6).
    writeSavedBoard({"12345", "54321"});
    data()->setGameclassscore(0);
    srand48(77);
    std::vector<int> kinds;
    for (int i = 0; i < 56; ++i) kinds.push_back(static_cast<int>(lrand48() % 5 + 1));
    srand48(77);
    BoomAppleTime* board = startTimedScreen();
    EXPECT_EQ(board->getLeftStarNum(), 56);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 7; ++col) {
            const FruitTile* tile = board->getTile(row, col);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->getIndex(), kinds[static_cast<size_t>(row * 7 + col)]);
            EXPECT_FLOAT_EQ(tile->getPositionY() - tile->getDestPos().y, board->getCellWidth() * (row + 15));
        }
    }
    EXPECT_FLOAT_EQ(board->getTile(7, 6)->getPositionY() - board->getTile(7, 6)->getDestPos().y,
                    board->getCellWidth() * 22);
    EXPECT_EQ(board->getCellWidth(),
              BoardGeometry::cellSizeFor(engine::Director::getInstance()->getVisibleSize().width, 2, 7));
    ASSERT_EQ(screen->guiEvents(0).size(), 1u);
    EXPECT_EQ(screen->guiEvents(0)[0].b, 0);
    EXPECT_TRUE(screen->guiEvents(1).empty()) << "no target on the timed board";
    EXPECT_FALSE(prefs()->getBoolForKey("continue", true));
    bool bounced = false, openedEarly = false;
    ASSERT_TRUE(stage.stepUntil(
        [&] {
            for (int i = 0; i < 56; ++i) {
                const FruitTile* tile = board->getTile(i / 7, i % 7);
                // Gathered over the whole drop, since a bounce may be over before the board starts
                // running.
                bounced = bounced || tile->getPhase() == APPLE_LANDED || tile->getPhase() == APPLE_SETTLED;
            }
            openedEarly = openedEarly ||
                          (board->getCurrentStateId() == FruitBoard::kRunning && !board->getTile(7, 6)->isResting());
            return board->getCurrentStateId() == FruitBoard::kRunning;
        },
        10));
    EXPECT_FALSE(bounced) << "timed tiles never bounce";
    EXPECT_FALSE(openedEarly);
    EXPECT_TRUE(screen->calls("getPopupLevel").empty() && screen->calls("removePopupLevel").empty());
    // The saved classic board is not the timed board's to write.
    EXPECT_EQ(data()->getBlockIndex(0, 0), 5);
    EXPECT_EQ(data()->getBlockIndex(1, 4), 5);
    EXPECT_EQ(data()->getBlockIndex(7, 6), 0);
}

TEST_F(TimedBoardTest, ARemovalOfThreeInAColumnIsRefilledFromOneCellAboveTheScreen) {
    BoomAppleTime* board = restingTimedBoard({{2, 3}, {3, 3}, {4, 3}});
    // Taken after the painting, which puts new tiles into the cells; older pointers would be
    // stale.
    std::vector<FruitTile*> above{board->getTile(5, 3), board->getTile(6, 3), board->getTile(7, 3)};
    srand48(31);
    std::vector<int> refill;
    for (int i = 0; i < 3; ++i) refill.push_back(static_cast<int>(lrand48() % 5 + 1));
    // The three refills must be the first draws after this seed, so the tap and the removal itself
    // may not draw.
    srand48(31);
    tapCell(3, 3);
    EXPECT_TRUE(screen->guiEvents(3).empty()) << "a timed selection sends no removal event";
    EXPECT_EQ(data()->getGameclassscore(), 45);
    // Stops at the first poll in kVertical, when the new tiles already belong to their cells but
    // still stand at their start height.
    ASSERT_TRUE(stage.stepUntil([&] { return board->getCurrentStateId() == FruitBoard::kVertical; }, 5));
    const engine::Director* director = engine::Director::getInstance();
    const float startY = director->getVisibleOrigin().y + director->getVisibleSize().height + board->getCellWidth();
    // The tiles from rows 5 to 7 now belong to rows 2 to 4, so the new ones fill 5 to 7, drawn
    // from the lowest up. They share one start height, unlike the drop-in, where it grows with the
    // row.
    for (int row = 5; row < 8; ++row) {
        const FruitTile* fresh = board->getTile(row, 3);
        ASSERT_NE(fresh, nullptr);
        EXPECT_FLOAT_EQ(fresh->getPositionY(), startY) << "row " << row;
        EXPECT_EQ(fresh->getPositionX(), board->getCellCentre(row, 3).x);
        EXPECT_EQ(fresh->getIndex(), refill[static_cast<size_t>(row - 5)]);
    }
    EXPECT_EQ(board->getTile(2, 3), above[0]) << "the tiles above fell three rows";
    EXPECT_EQ(board->getTile(4, 3), above[2]);
    bool fullWhenOpened = false;
    ASSERT_TRUE(stage.stepUntil(
        [&] {
            if (!screen->calls("OnOpenTouch").empty() && !fullWhenOpened) {
                fullWhenOpened = board->getLeftStarNum() == 56 && allResting(board);
                EXPECT_TRUE(fullWhenOpened) << "touches reopen only on a full board at rest";
                return true;
            }
            return false;
        },
        10));
    EXPECT_TRUE(fullWhenOpened);
}

TEST_F(TimedBoardTest, AWholeRowRemovedLetsEveryColumnFallOneRow) {
    std::vector<std::pair<int, int>> row0;
    for (int col = 0; col < 7; ++col) row0.emplace_back(0, col);
    BoomAppleTime* board = restingTimedBoard(row0, 4);
    std::vector<FruitTile*> second;
    for (int col = 0; col < 7; ++col) second.push_back(board->getTile(1, col));
    tapCell(0, 3);
    EXPECT_EQ(board->getSelectStarLeftNum(), 7);
    // Seven tiles give 5 * 7 * 7 = 245.
    EXPECT_EQ(data()->getGameclassscore(), 245);
    ASSERT_TRUE(stage.stepUntil([&] { return !screen->calls("OnOpenTouch").empty(); }, 10));
    for (int col = 0; col < 7; ++col) EXPECT_EQ(board->getTile(0, col), second[static_cast<size_t>(col)]);
    EXPECT_EQ(board->getLeftStarNum(), 56);
    EXPECT_EQ(screen->calls("CongratsOnNumBlocks").size(), 1u) << "praised once, when the removal ends";
}

TEST_F(TimedBoardTest, ABombAtACornerTakesTheFourTilesThere) {
    struct Case {
        int row, col;
        std::vector<std::pair<int, int>> cells;
    };
    // Opposite corners test both ends of the clipping: (0, 0) keeps rows and columns 0 to 1, (7,
    // 6) keeps rows 6 to 7 and columns 5 to 6.
    for (const Case& c : {Case{0, 0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}, Case{7, 6, {{6, 5}, {6, 6}, {7, 5}, {7, 6}}}}) {
        data()->setGameclassscore(0);
        BoomAppleTime* board = restingTimedBoard();
        screen->bombing = true;
        tapCell(c.row, c.col);
        std::vector<std::pair<int, int>> listed;
        for (const SelectStar& star : board->getSelectStars()) listed.emplace_back(star.row, star.col);
        EXPECT_EQ(listed, c.cells);
        // Unlike a touched group on this board, the bomb does send a removal event, here with 4
        // tiles and 5 * 4 * 4 = 80 points.
        ASSERT_EQ(screen->guiEvents(3).size(), 1u);
        EXPECT_EQ(screen->guiEvents(3)[0].b, 4);
        EXPECT_EQ(screen->guiEvents(3)[0].c, 80);
        EXPECT_EQ(data()->getGameclassscore(), 80);
        EXPECT_EQ(screen->calls("useBomb").size(), 1u);
        ASSERT_TRUE(stage.stepUntil([&] { return !screen->calls("OnOpenTouch").empty(); }, 10));
        EXPECT_EQ(board->getLeftStarNum(), 56);
    }
}

TEST_F(TimedBoardTest, AClassicLevelContinuesOnItsOwnBoardWhateverTimedGamesCameBetween) {
    // A classic level: one move, so its running state writes the saved board.
    continueBoard({"2323232323", "3232323232", "1123232323"});
    // Once the pair is gone, the 2 above it falls to (0, 1) beside the 2 at (0, 2), so a group
    // remains and the level goes on with 28 tiles.
    tapCell(0, 0);
    ASSERT_TRUE(settle());
    std::vector<int> saved;
    for (int i = 0; i < 100; ++i) saved.push_back(data()->getBlockIndex(i / 10, i % 10));
    const std::vector<std::string> classicPicture = picture(3);

    // A timed game with a removal of its own.
    BoomAppleTime* timed = restingTimedBoard({{0, 0}, {0, 1}});
    tapCell(0, 0);
    ASSERT_TRUE(stage.stepUntil([&] { return !screen->calls("OnOpenTouch").empty(); }, 10));
    ASSERT_EQ(timed->getLeftStarNum(), 56);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(data()->getBlockIndex(i / 10, i % 10), saved[static_cast<size_t>(i)]);

    // The classic start continues the level (as the main menu does).
    prefs()->setBoolForKey("continue", true);
    startScreen();
    EXPECT_EQ(picture(3), classicPicture);
    EXPECT_EQ(screen->board()->getLeftStarNum(), 28);
}

TEST_F(TimedBoardTest, TheTimedTileNumbersItsStatesWithoutTheHintState) {
    BoomAppleTime* board = restingTimedBoard();
    auto* tile = dynamic_cast<AppleTime*>(board->getTile(0, 0));
    ASSERT_NE(tile, nullptr);
    struct Case {
        APPLE_STATE_TIME timed;
        APPLE_STATE classic;
    };
    const Case cases[] = {{APPLE_TIME_FALL_IN, APPLE_FALL_IN}, {APPLE_TIME_LANDED, APPLE_LANDED},
                          {APPLE_TIME_IDLE, APPLE_IDLE},       {APPLE_TIME_SELECTED, APPLE_SELECTED},
                          {APPLE_TIME_FALLING, APPLE_FALLING}, {APPLE_TIME_SLIDING, APPLE_SLIDING},
                          {APPLE_TIME_SETTLED, APPLE_SETTLED}, {APPLE_TIME_DYING, APPLE_DYING}};
    for (const Case& c : cases) {
        // The tile is set by its timed number; getPhase must then give the classic state of the
        // same meaning, even where the two numberings differ.
        tile->setCurrentState(c.timed);
        EXPECT_EQ(tile->getPhase(), c.classic) << "timed state " << c.timed;
        EXPECT_EQ(tile->getCurrentState(), c.timed);
    }
    // The table ends on the dying state, so the tile is put back to idle before the test leaves
    // it.
    tile->setCurrentState(APPLE_TIME_IDLE);
}

TEST_F(TimedBoardTest, TheRareTimedLevelEndLeavesTheClassicLevelAlone) {
    struct Case {
        int score;
        const char* ending;
    };
    for (const Case& c : {Case{5000, "createNextLevelScreen"}, Case{0, "showGameOverLayer"}}) {
        data()->setLevel(1);
        data()->setLevelStartScore(1234);
        data()->setGameoverlayerEnabled(false);
        BoomAppleTime* board = restingTimedBoard();
        // Set before the pair disappears, since the next steps find no group and choose the ending
        // by this score: 5000 passes, 0 loses.
        data()->setGameclassscore(c.score);
        board->OnItemPaint(5, 0, 3);  // the pair goes back to the checkerboard: no group is left
        board->OnItemPaint(5, 1, 2);
        ASSERT_TRUE(stage.stepUntil([&] { return !screen->calls(c.ending).empty(); }, 10)) << c.ending;
        EXPECT_EQ(data()->getGameclassscore(), c.score) << "56 tiles left earn no bonus";
        EXPECT_EQ(data()->getLevel(), 1) << "the classic level does not move on";
        EXPECT_EQ(data()->getLevelStartScore(), 1234) << "nor does the score it is replayed from";
        EXPECT_FALSE(screen->calls("displayLeftScore").empty());
        EXPECT_EQ(screen->calls("displayLeftScore").at(0).a, 56);
        EXPECT_EQ(board->getLeftStarNum(), 0);
    }
}
