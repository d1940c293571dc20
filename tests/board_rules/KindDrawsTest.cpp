/*
 * Checks that random kinds are drawn in a fixed cell order with one draw for each tile, so that a
 * seed reproduces a board. The generator behind srand48 is global: each test first computes the
 * expected kinds from a seed, then seeds again with the same value and runs the real draw. An
 * extra, missing or reordered draw shifts the sequence and shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "KindPicture.h"
#include "game/board/rules/KindDraws.h"

namespace {

// The kinds the generator gives from `seed`, in draw order.
std::vector<int> kindsFromSeed(long seed, int count) {
    srand48(seed);
    std::vector<int> kinds;
    // Kinds run from 1 to 5, since 0 marks an empty cell. The loop leaves the generator advanced,
    // so the caller must seed again before drawing.
    for (int i = 0; i < count; ++i) kinds.push_back(static_cast<int>(lrand48() % 5 + 1));
    return kinds;
}

}  // namespace

TEST(KindDraws, NewBoardDrawsEveryCellRowMajorFromTheBottom) {
    for (BoardShape shape : {kClassicBoard, kTimedBoard}) {
        const std::vector<int> expected = kindsFromSeed(7, shape.cellCount());
        srand48(7);
        const std::vector<CellKind> draws = drawNewBoard(shape);
        ASSERT_EQ(draws.size(), expected.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].cell, static_cast<int>(i));
            EXPECT_EQ(draws[i].kind, expected[i]);
        }
    }
}

TEST(KindDraws, RefreshDrawsOncePerTileFromTheTopRightAndSkipsEmptyCells) {
    KindGrid kinds(100, 0);
    std::vector<int> occupied;
    for (int i = 0; i < 100; i += 3) {  // 34 tiles, one cell in three
        kinds[static_cast<size_t>(i)] = 1;
        occupied.push_back(i);
    }
    // One kind more than there are tiles is computed, so that the draw after the refresh can be
    // checked too.
    const std::vector<int> expected = kindsFromSeed(11, static_cast<int>(occupied.size()) + 1);
    srand48(11);
    const std::vector<CellKind> draws = drawRefresh(kinds, kClassicBoard);
    ASSERT_EQ(draws.size(), occupied.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].cell, occupied[occupied.size() - 1 - i]) << "descending cell order";
        EXPECT_EQ(draws[i].kind, expected[i]);
    }
    EXPECT_EQ(drawKind(), expected.back()) << "exactly one draw per tile was consumed";
}

TEST(KindDraws, RefillDrawsTheEmptyCellsRowMajor) {
    // Rows 0..2 have three gaps; rows 3..7 are empty.
    const KindGrid kinds = kindsFromPicture(kTimedBoard, {"1.11..1", "1111111", "111.111"});
    std::vector<int> empty = cellsOf(kTimedBoard, {{0, 3}, {2, 1}, {2, 4}, {2, 5}});
    for (int cell = kTimedBoard.index(3, 0); cell < kTimedBoard.cellCount(); ++cell) empty.push_back(cell);
    // The gaps in the lower rows hold 4 cells and rows 3 to 7 hold 35, so 39 draws are expected.
    const std::vector<int> expected = kindsFromSeed(3, static_cast<int>(empty.size()));
    srand48(3);
    const std::vector<CellKind> draws = drawRefill(kinds, kTimedBoard);
    ASSERT_EQ(draws.size(), empty.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].cell, empty[i]);
        EXPECT_EQ(draws[i].kind, expected[i]);
    }
}
