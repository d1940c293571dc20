/*
 * Checks which cells are selected when a tile is touched: those of the same kind connected to it
 * through side neighbours. The parameterised cases compare the exact list, starting with the
 * touched cell, so a change of the search order fails even when the group itself is right. A
 * separate test fills whole boards with one kind and checks completeness instead of order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "KindPicture.h"
#include "game/board/rules/GroupSelection.h"

namespace {

struct SelectionCase {
    const char* name;
    BoardShape shape;
    std::vector<std::string> picture;
    int row, col;
    std::vector<std::pair<int, int>> expected;
};

class GroupSelectionOrder : public ::testing::TestWithParam<SelectionCase> {};

}  // namespace

TEST_P(GroupSelectionOrder, ListsTheGroupInSweepOrder) {
    const SelectionCase& c = GetParam();
    const KindGrid kinds = kindsFromPicture(c.shape, c.picture);
    // A lone tile gives a list of one and an empty cell an empty list, so a non-empty result does
    // not yet mean a removable group; the caller has to check the size.
    EXPECT_EQ(selectGroup(kinds, c.shape, c.row, c.col), cellsOf(c.shape, c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupSelectionOrder,
    ::testing::Values(
        // Cells joining with a smaller index wait for the next sweep.
        SelectionCase{
            "row of three touched in the middle", kClassicBoard, {"2323", "1112"}, 0, 1, {{0, 1}, {0, 2}, {0, 0}}},
        SelectionCase{"vertical pair touched at the top", kClassicBoard, {"12", "13"}, 1, 0, {{1, 0}, {0, 0}}},
        // A U around a gap of other kinds, touched at the top of its left arm.
        SelectionCase{"U-shaped group",
                      kClassicBoard,
                      {"2323", "1214", "1312", "1113"},
                      2,
                      0,
                      {{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        SelectionCase{"lone tile", kClassicBoard, {"232", "313", "232"}, 1, 1, {{1, 1}}},
        SelectionCase{"empty cell", kClassicBoard, {"1.1", "111"}, 1, 1, {}},
        // The top row and the rightmost column of the timed board are
        // neighbours too: its bounds are 8 x 7.
        SelectionCase{"timed board corner",
                      kTimedBoard,
                      {"2323244", "3232324", ".......", ".......", ".......", ".......", ".......", "......."},
                      7,
                      6,
                      {{7, 6}, {6, 6}, {7, 5}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "U-shaped group" becomes
        // "U_shaped_group". Two case names must not become equal this way. The cast is needed
        // because isalnum is undefined for a negative char.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(GroupSelection, AWholeBoardOfOneKindIsOneGroupOfEveryCell) {
    for (BoardShape shape : {kClassicBoard, kTimedBoard}) {
        const KindGrid kinds(static_cast<size_t>(shape.cellCount()), 4);
        std::vector<int> group = selectGroup(kinds, shape, shape.rows / 2, shape.columns / 2);
        ASSERT_EQ(group.size(), static_cast<size_t>(shape.cellCount()));
        // Sorting brings equal indices together for adjacent_find. With the size already checked,
        // 100 or 56 entries without a repeat mean that no cell was missed.
        std::sort(group.begin(), group.end());
        EXPECT_EQ(std::adjacent_find(group.begin(), group.end()), group.end()) << "no cell listed twice";
    }
}
