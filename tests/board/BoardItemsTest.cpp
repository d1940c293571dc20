/*
 * Exercises the bomb, refresh and paint items. Tests build a continued board from strings, top row
 * first, so the last string is row 0, then trigger an item by a tap in bomb mode or by calling the
 * item method directly. Results are read back from the tiles, from the score and saved kinds in
 * data(), and from the calls logged by the recording screen.
 */
#include "BoardFixture.h"

namespace {

const char* const kCheckerA = "2323232323";
const char* const kCheckerB = "3232323232";

std::vector<std::pair<int, int>> listedCells(const BoomApple* board) {
    std::vector<std::pair<int, int>> cells;
    for (const SelectStar& star : board->getSelectStars()) cells.emplace_back(star.row, star.col);
    return cells;
}

}  // namespace

TEST_F(BoardTest, ABombTakesTheBlockAroundTheTouchedTileWhateverItsKinds) {
    struct Case {
        const char* what;
        int row, col;
        std::vector<std::pair<int, int>> cells;
        int score;
    };
    // Scores are 5 times the square of the tile count: 5 * 4 * 4 = 80 at the corner, 5 * 9 * 9 =
    // 405 in the middle. Cells are compared in order, from the lowest row up and left to right.
    const Case cases[] = {
        {"corner", 0, 0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 80},
        {"middle", 5, 5, {{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}, 405},
    };
    for (const Case& c : cases) {
        data()->setScore(0);
        // The mixed row lands in row 5, so the middle bomb covers several kinds. Its 2 and 3 in
        // columns 1 and 2 match the tiles above and below, which gives the board a group; without
        // one it would go straight to its level end.
        BoomApple* board = continueBoard({kCheckerA, kCheckerB, kCheckerA, kCheckerB, "1234512345", kCheckerB,
                                          kCheckerA, kCheckerB, kCheckerA, kCheckerB});
        screen->bombing = true;
        tapCell(c.row, c.col);
        EXPECT_EQ(listedCells(board), c.cells) << c.what;
        EXPECT_FALSE(screen->bombing) << c.what;
        EXPECT_EQ(screen->calls("useBomb").size(), 1u) << c.what;
        const auto removal = screen->guiEvents(3);
        ASSERT_EQ(removal.size(), 1u) << c.what;
        EXPECT_EQ(removal[0].b, static_cast<int>(c.cells.size()));
        EXPECT_EQ(removal[0].c, c.score);
        EXPECT_EQ(data()->getScore(), c.score);
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(board->getLeftStarNum(), 100 - static_cast<int>(c.cells.size())) << c.what;
        // Praise for more than 4 tiles: once at the bomb, once when its removal ends.
        EXPECT_EQ(screen->calls("CongratsOnNumBlocks").size(), c.cells.size() > 4 ? 2u : 0u) << c.what;
    }
}

TEST_F(BoardTest, RefreshDrawsOneKindPerTileKeepsTheShapeAndScoresNothing) {
    // 37 tiles: three full rows and seven more.
    BoomApple* board = continueBoard({"2323232", kCheckerA, kCheckerB, "1132323232"});
    ASSERT_EQ(board->getLeftStarNum(), 37);
    data()->setScore(300);
    std::vector<long> draws;
    srand48(5);
    // One draw more than there are tiles: draws[37] is what the generator must give next if the
    // refresh used exactly 37.
    for (int i = 0; i < 38; ++i) draws.push_back(lrand48() % 5 + 1);
    srand48(5);
    screen->clearLog();
    const std::vector<std::string> shapeBefore = picture(4);
    board->OnItemRefresh();
    EXPECT_EQ(lrand48() % 5 + 1, draws[37]) << "exactly 37 draws";
    EXPECT_EQ(board->getLeftStarNum(), 37);
    // The draws go to the cells from the top right, right to left.
    EXPECT_EQ(board->getTile(3, 6)->getIndex(), draws[0]);
    // Row 3 holds 7 tiles and takes draws 0 to 6; the 30 tiles below take 7 to 36.
    EXPECT_EQ(board->getTile(3, 0)->getIndex(), draws[6]);
    EXPECT_EQ(board->getTile(0, 0)->getIndex(), draws[36]);
    EXPECT_EQ(data()->getBlockIndex(0, 0), draws[36]) << "refreshed kinds go into the saved board";
    const std::vector<std::string> shapeAfter = picture(4);
    for (size_t line = 0; line < shapeBefore.size(); ++line) {
        for (size_t col = 0; col < 10; ++col) {
            EXPECT_EQ(shapeBefore[line][col] == '.', shapeAfter[line][col] == '.');
        }
    }
    EXPECT_EQ(data()->getScore(), 300);
    EXPECT_TRUE(screen->guiEvents(3).empty());
    EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kInit) << "the state does not change";
    EXPECT_EQ(board->getTile(0, 0)->getPhase(), APPLE_IDLE);
}

TEST_F(BoardTest, PaintReplacesTheTileByAFreshIdleOneOfTheChosenKind) {
    BoomApple* board = continueBoard({kCheckerA, kCheckerB, "1132323232"});
    // The tile at (1, 4) starts as kind 3, so the passes go 3 to 2, 2 to 2 and 2 to 5.
    for (int kind : {2, 2, 5}) {  // its own kind, then another
        FruitTile* before = board->getTile(1, 4);
        board->OnItemPaint(1, 4, kind);
        FruitTile* after = board->getTile(1, 4);
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before) << "a new tile";
        EXPECT_EQ(after->getIndex(), kind);
        EXPECT_EQ(after->getPhase(), APPLE_IDLE);
        EXPECT_EQ(after->getPosition(), board->getCellCentre(1, 4));
        EXPECT_EQ(board->getSheetKind(1, 4), kind);
    }
    EXPECT_EQ(data()->getScore(), 0);
    EXPECT_EQ(board->getLeftStarNum(), 30);
}
