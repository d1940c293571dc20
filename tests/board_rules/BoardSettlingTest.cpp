/*
 * Checks how a board closes up after a removal: tiles fall within their columns, then empty
 * columns are closed towards the left. Both steps are computed as source maps, which rearranged
 * applies to a grid, and settled chains them for the tests that compare final boards. The
 * remaining tests look at the parts alone: the bottom-row queries and the source map of the
 * falling step.
 */
#include <gtest/gtest.h>

#include "KindPicture.h"
#include "game/board/rules/BoardSettling.h"

namespace {

KindGrid settled(BoardShape shape, const KindGrid& kinds) {
    // Packing has to come first, because a column with a tile above an empty bottom cell is not an
    // empty column. In {"121", "2.2"} the middle 2 first falls to row 0, and then no column needs
    // closing. The 0 fills the cells that receive no tile.
    const KindGrid packed = rearranged(kinds, packColumnsDown(kinds, shape), 0);
    return rearranged(packed, closeEmptyColumns(packed, shape), 0);
}

struct SettlingCase {
    const char* name;
    BoardShape shape;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

class Settling : public ::testing::TestWithParam<SettlingCase> {};

}  // namespace

TEST_P(Settling, PacksDownThenClosesColumnsTowardsTheLeft) {
    const SettlingCase& c = GetParam();
    EXPECT_EQ(settled(c.shape, kindsFromPicture(c.shape, c.before)), kindsFromPicture(c.shape, c.after)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Removals, Settling,
    ::testing::Values(
        SettlingCase{"bottom tile of a column removed: the column falls one row, keeping its order",
                     kClassicBoard,
                     {"1234", "2345", "3456", ".123"},
                     {".234", "1345", "2456", "3123"}},
        SettlingCase{
            "gaps in the middle of a column", kClassicBoard, {"1", ".", "2", ".", "3"}, {".", ".", "1", "2", "3"}},
        SettlingCase{"a whole column removed: the columns right of it move one left",
                     kClassicBoard,
                     {"12.3456789", "21.4567891"},
                     {"123456789.", "214567891."}},
        SettlingCase{
            "two empty columns at 2 and 5", kClassicBoard, {"11.22.3344", "55.11.2233"}, {"11223344..", "55112233.."}},
        SettlingCase{"a column emptied from the bottom only", kClassicBoard, {"121", "2.2"}, {"1.1", "222"}},
        SettlingCase{"nothing left", kClassicBoard, {"..", ".."}, {"..", ".."}},
        SettlingCase{
            "the timed board closes on its 7 columns", kTimedBoard, {"1.23..4", "5.12..3"}, {"1234...", "5123..."}}));

TEST(Settling, WholeColumnRemovalEndsWithTheLastColumnEmpty) {
    KindGrid kinds(100, 3);
    for (int row = 0; row < 10; ++row) kinds[kClassicBoard.index(row, 4)] = 0;
    const KindGrid after = settled(kClassicBoard, kinds);
    for (int row = 0; row < 10; ++row) {
        // Columns 5 to 9 move one to the left, so column 8 now holds what was in column 9 and the
        // gap ends up at the right edge.
        EXPECT_EQ(after[kClassicBoard.index(row, 9)], 0);
        EXPECT_EQ(after[kClassicBoard.index(row, 8)], 3);
    }
}

TEST(Settling, ClosingIsDecidedByTheBottomRow) {
    struct Case {
        std::vector<std::string> bottom;
        bool needs;
        int lastColumn;
    };
    // Only a gap to the left of the last occupied column calls for closing: "111......." is
    // already closed, while "1.1......." has a hole at column 1. An empty row needs no closing and
    // has -1 as its last column.
    for (const Case& c :
         {Case{{"1111111111"}, false, 9}, Case{{"111......."}, false, 2}, Case{{".1........"}, true, 1},
          Case{{"1.1......."}, true, 2}, Case{{".........."}, false, -1}, Case{{"........1."}, true, 8}}) {
        const KindGrid kinds = kindsFromPicture(kClassicBoard, c.bottom);
        EXPECT_EQ(needsColumnClosing(kinds, kClassicBoard), c.needs) << c.bottom[0];
        EXPECT_EQ(lastOccupiedBottomColumn(kinds, kClassicBoard), c.lastColumn) << c.bottom[0];
    }
}

TEST(Settling, SourcesNameWhereEachTileCameFrom) {
    // Column 0 holds tiles at rows 1 and 3: they go to rows 0 and 1.
    const KindGrid kinds = kindsFromPicture(kClassicBoard, {"2", ".", "1", "."});
    // The map is indexed by destination and holds the source cell, with -1 where nothing arrives.
    // Row 3 shows the difference: its tile leaves for row 1, so its own entry is -1.
    const CellSources sources = packColumnsDown(kinds, kClassicBoard);
    EXPECT_EQ(sources[kClassicBoard.index(0, 0)], kClassicBoard.index(1, 0));
    EXPECT_EQ(sources[kClassicBoard.index(1, 0)], kClassicBoard.index(3, 0));
    EXPECT_EQ(sources[kClassicBoard.index(2, 0)], -1);
    EXPECT_EQ(sources[kClassicBoard.index(3, 0)], -1);
}
