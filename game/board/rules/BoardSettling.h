#pragma once
// How a board settles after a removal, as rearrangements of its cells.
//
// Packing down: in every column the tiles keep their order from bottom to
// top and fill rows 0, 1, 2, ... without gaps. Column closing: while the
// bottom row has an empty cell with an occupied one to its right, the
// leftmost such gap is closed by moving every column right of it one step to
// the left. After packing a column is empty exactly when its bottom cell is,
// so the bottom row alone decides; columns close towards column 0.
//
// A rearrangement is given as, for each cell, the index of the cell whose
// tile it holds afterwards (-1 for empty), so that a board can move its own
// tile references the same way (rearranged()).
#include <cstddef>
#include <vector>

#include "game/board/rules/BoardShape.h"

using CellSources = std::vector<int>;

CellSources packColumnsDown(const KindGrid& kinds, BoardShape shape);
CellSources closeEmptyColumns(const KindGrid& kinds, BoardShape shape);

// True when the bottom row has an empty cell with an occupied cell to its right.
bool needsColumnClosing(const KindGrid& kinds, BoardShape shape);
// The highest column whose bottom cell is occupied, -1 when the row is empty.
int lastOccupiedBottomColumn(const KindGrid& kinds, BoardShape shape);

template <typename T>
std::vector<T> rearranged(const std::vector<T>& cells, const CellSources& sources, const T& empty) {
    std::vector<T> result(cells.size(), empty);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i] >= 0) result[i] = cells[static_cast<std::size_t>(sources[i])];
    }
    return result;
}
