/*
 * Checks the questions asked of a grid of kinds without changing it: whether a move is left, how
 * many tiles remain, which cells a bomb takes and which tile is cleared next. Grids come mostly
 * from text pictures, and expected cells are written as row and column pairs that cellsOf turns
 * into indices. The bomb and clearing tests compare whole lists, so order counts as well as
 * content.
 */
#include <gtest/gtest.h>

#include "KindPicture.h"
#include "game/board/rules/BoardQueries.h"

TEST(BoardQueries, LevelEndsWhenNoTwoNeighboursShareAKind) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        bool end;
    };
    const Case cases[] = {
        {"empty board", {}, true},
        {"checkerboard", {"1212", "2121", "1212"}, true},
        {"a horizontal pair", {"1212", "2121", "1232", "3312"}, false},
        {"a vertical pair", {"3", "3", "1"}, false},
        {"equal kinds only diagonally", {"12", "21"}, true},
        {"equal kinds across a gap", {"1.1"}, true},
        {"a lone tile", {"5"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLevelEnd(kindsFromPicture(kClassicBoard, c.picture), kClassicBoard), c.end) << c.what;
    }
    // The right edge of the timed board has no neighbour beyond column 6.
    EXPECT_TRUE(isLevelEnd(kindsFromPicture(kTimedBoard, {"1212121"}), kTimedBoard));
}

TEST(BoardQueries, CountsOnlyKindsOneToFive) {
    KindGrid kinds = kindsFromPicture(kClassicBoard, {"123", "45.", "..1"});
    EXPECT_EQ(countTiles(kinds, kClassicBoard), 6);
    // Both cells were empty in the picture, so a count that only tested for non-zero would now
    // give 8 instead of 6.
    kinds[99] = 7;
    kinds[98] = -1;
    EXPECT_EQ(countTiles(kinds, kClassicBoard), 6) << "a stray value is no tile";
}

TEST(BoardQueries, BombBlockIsRowMajorFromItsLowerLeftCornerAndStaysOnTheBoard) {
    const KindGrid full(100, 2);
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(bombBlock(full, kClassicBoard, 0, 0), cellsOf(kClassicBoard, Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // Away from the edges the block is 3 x 3 and includes the centre cell; in a corner it is
    // clipped to the 4 cells that exist.
    EXPECT_EQ(bombBlock(full, kClassicBoard, 5, 5),
              cellsOf(kClassicBoard, Cells{{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}));
    EXPECT_EQ(bombBlock(full, kClassicBoard, 9, 9), cellsOf(kClassicBoard, Cells{{8, 8}, {8, 9}, {9, 8}, {9, 9}}));
    const KindGrid timed(56, 1);
    EXPECT_EQ(bombBlock(timed, kTimedBoard, 7, 6), cellsOf(kTimedBoard, Cells{{6, 5}, {6, 6}, {7, 5}, {7, 6}}));
    // Empty cells are skipped; kinds do not matter.
    const KindGrid mixed = kindsFromPicture(kClassicBoard, {"1.3", "4.2", "531"});
    EXPECT_EQ(bombBlock(mixed, kClassicBoard, 1, 1),
              cellsOf(kClassicBoard, Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}}));
}

TEST(BoardQueries, LevelEndClearsTopRowFirstRightToLeft) {
    KindGrid kinds = kindsFromPicture(kClassicBoard, {"1.2", "34.", "5.1"});
    std::vector<int> order;
    // The query only names a tile, so the loop has to empty that cell itself; otherwise the same
    // index would come back forever. A negative result means that the board is empty.
    for (int next = nextTileToClear(kinds, kClassicBoard); next >= 0; next = nextTileToClear(kinds, kClassicBoard)) {
        order.push_back(next);
        kinds[static_cast<size_t>(next)] = 0;
    }
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(order, cellsOf(kClassicBoard, Cells{{2, 2}, {2, 0}, {1, 1}, {1, 0}, {0, 2}, {0, 0}}));
}
