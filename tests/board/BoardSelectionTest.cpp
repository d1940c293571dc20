#include "BoardFixture.h"

namespace {

// Rows of kinds 2 and 3 in a checkerboard: no two neighbours share a kind.
const char* const kCheckerA = "2323232323";
const char* const kCheckerB = "3232323232";

}  // namespace

TEST_F(BoardTest, TouchingAGroupListsItInSweepOrderAndScoresItAtOnce) {
    // A U of apples around a gap of other kinds, touched at the top of its left arm.
    BoomApple* board = continueBoard({kCheckerA, kCheckerB, "1214343434", "1312121212", "1113434343"});
    tapCell(2, 0);
    std::vector<std::pair<int, int>> listed;
    for (const SelectStar& star : board->getSelectStars()) {
        listed.emplace_back(star.row, star.col);
        EXPECT_TRUE(star.tile->isHighLight());
        EXPECT_EQ(star.tile->getPhase(), APPLE_SELECTED);
    }
    const std::vector<std::pair<int, int>> expected{{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kEliminate);
    const auto removal = screen->guiEvents(3);
    ASSERT_EQ(removal.size(), 1u);
    EXPECT_EQ(removal[0].b, 7);
    EXPECT_EQ(removal[0].c, 245);
    // The score is shown with the group's points while its tiles are still there.
    EXPECT_EQ(data()->getScore(), 245);
    EXPECT_EQ(screen->guiEvents(0).back().b, 245);
    EXPECT_EQ(board->getSheetKind(2, 0), 1) << "the sheet still shows the tiles being removed";
}

TEST_F(BoardTest, ALoneTileReportsNothingRemovedAndStays) {
    // A pair elsewhere keeps the level going.
    BoomApple* board = continueBoard({kCheckerA, "3212323232", "2323232311"});
    FruitTile* lone = board->getTile(1, 2);
    ASSERT_NE(lone, nullptr);
    ASSERT_EQ(lone->getIndex(), 1);
    screen->clearLog();
    tapCell(1, 2);
    const auto removal = screen->guiEvents(3);
    ASSERT_EQ(removal.size(), 1u);
    EXPECT_EQ(removal[0].b, 0);
    EXPECT_EQ(removal[0].c, 0);
    EXPECT_EQ(board->getSelectStarLeftNum(), 0);
    EXPECT_FALSE(lone->isHighLight());
    EXPECT_EQ(board->getTile(1, 2), lone);
    EXPECT_EQ(data()->getScore(), 0);
    EXPECT_EQ(board->getCurrentStateId(), FruitBoard::kInit);
    stage.stepFor(1.0f);
    EXPECT_EQ(board->getTile(1, 2), lone) << "nothing removes it later either";
}

TEST_F(BoardTest, TouchesAtTheBoardsEdges) {
    // A pair at the bottom-left corner.
    continueBoard({kCheckerA, kCheckerB, "1132323232"});
    // Left of column 0 is off the board: nothing is selected and bomb mode ends.
    screen->bombing = true;
    tapCell(0, 0, {-1.0f, 0});
    EXPECT_FALSE(screen->bombing);
    EXPECT_TRUE(screen->guiEvents(3).empty());
    // An empty cell ends both modes.
    screen->painting = true;
    tapCell(3, 0);
    EXPECT_FALSE(screen->painting);
    EXPECT_TRUE(screen->guiEvents(3).empty());
    // Half a cell below row 0 still counts as row 0.
    tapCell(0, 1, {0, -1.0f});
    ASSERT_EQ(screen->guiEvents(3).size(), 1u);
    EXPECT_EQ(screen->guiEvents(3)[0].b, 2);
    EXPECT_EQ(screen->guiEvents(3)[0].c, 20);
}

TEST_F(BoardTest, PaintModeOpensThePickerForTheTouchedTile) {
    continueBoard({kCheckerA, kCheckerB, "1132323232"});
    screen->painting = true;
    tapCell(1, 3);
    const auto picker = screen->calls("displayPainting");
    ASSERT_EQ(picker.size(), 1u);
    EXPECT_EQ(picker[0].a, 1);
    EXPECT_EQ(picker[0].b, 3);
    EXPECT_EQ(picker[0].c, 2);
    EXPECT_EQ(screen->calls("displayInfo").at(0).a, 3);
    EXPECT_FALSE(screen->painting);
    EXPECT_TRUE(screen->guiEvents(3).empty()) << "painting selects nothing";
}

TEST_F(BoardTest, OnlyRemovalsOfMoreThanFiveTilesDrawForTheRandomHook) {
    continueBoard({kCheckerA, "1111113232", "2323231123"});
    srand48(99);
    const long first = lrand48();
    const long second = lrand48();
    srand48(99);
    tapCell(1, 0);  // six apples: one draw
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->calls("everyCallback").size(), first % 100 <= 38 ? 1u : 0u);
    tapCell(0, 6);  // a pair: no draw
    ASSERT_TRUE(settle());
    EXPECT_EQ(lrand48(), second) << "exactly one draw was consumed";
}
