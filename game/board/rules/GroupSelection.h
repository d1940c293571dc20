#pragma once
// The group a touch selects: every tile connected to the touched one through
// orthogonal neighbours of its kind, listed in the order the board removes
// them.
//
// The order comes from a work set of cells ordered by index (row-major,
// bottom row first). It starts with the touched cell and is swept from the
// smallest index to the end, again and again until it is empty. At each cell
// the neighbours above, below, left and right (in that order) that hold a
// tile of the group's kind and are not listed yet join the set; then the
// cell itself is listed and leaves the set. Cells that join with a larger
// index are met later in the same sweep, smaller ones in the next sweep.
//
// Example: (0,0), (0,1), (0,2) touched at (0,1) are listed (0,1), (0,2),
// (0,0).
#include <vector>

#include "game/board/rules/BoardShape.h"

// Cell indexes in removal order; empty when the cell holds no tile. A lone
// tile gives a list of one.
std::vector<int> selectGroup(const KindGrid& kinds, BoardShape shape, int row, int col);
