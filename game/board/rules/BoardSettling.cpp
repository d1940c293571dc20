/*
 * Works out where each tile goes after a removal as a map of source indexes. Both passes start
 * from the identity map and move indexes about in it, so the kinds grid is read but never changed.
 * packColumnsDown has to come first: closeEmptyColumns judges a column by its bottom cell alone
 * and would overwrite tiles hanging above an empty one.
 */
#include "game/board/rules/BoardSettling.h"

namespace {

// Each cell starts as its own source; empty cells have none.
CellSources identitySources(const KindGrid& kinds) {
    CellSources sources(kinds.size(), -1);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] != 0) sources[i] = static_cast<int>(i);
    }
    return sources;
}

KindGrid occupancyOf(const CellSources& sources) {
    KindGrid occupied(sources.size(), 0);
    for (std::size_t i = 0; i < sources.size(); ++i) occupied[i] = sources[i] >= 0 ? 1 : 0;
    return occupied;
}

}  // namespace

CellSources packColumnsDown(const KindGrid& kinds, BoardShape shape) {
    CellSources sources = identitySources(kinds);
    for (int row = 0; row < shape.rows; ++row) {
        for (int col = 0; col < shape.columns; ++col) {
            const int here = shape.index(row, col);
            if (sources[here] >= 0) continue;
            // The nearest tile above drops in, which keeps the column's order. A column reading 0,
            // 3, 0, 5 from the bottom becomes 3, 5, 0, 0.
            for (int k = row; k < shape.rows; ++k) {
                const int above = shape.index(k, col);
                if (sources[above] >= 0) {
                    sources[here] = sources[above];
                    sources[above] = -1;
                    break;
                }
            }
        }
    }
    return sources;
}

bool needsColumnClosing(const KindGrid& kinds, BoardShape shape) {
    bool gap = false;
    for (int col = 0; col < shape.columns; ++col) {
        const bool occupied = kinds[shape.index(0, col)] != 0;
        if (occupied && gap) return true;
        if (!occupied) gap = true;
    }
    return false;
}

int lastOccupiedBottomColumn(const KindGrid& kinds, BoardShape shape) {
    for (int col = shape.columns - 1; col >= 0; --col) {
        if (kinds[shape.index(0, col)] != 0) return col;
    }
    return -1;
}

CellSources closeEmptyColumns(const KindGrid& kinds, BoardShape shape) {
    CellSources sources = identitySources(kinds);
    // Each pass closes one gap. Bottom row 1 0 0 1 becomes 1 0 1 0, then 1 1 0 0.
    while (needsColumnClosing(occupancyOf(sources), shape)) {
        const int end = lastOccupiedBottomColumn(occupancyOf(sources), shape);
        int gap = 0;
        while (gap <= end && sources[shape.index(0, gap)] >= 0) ++gap;
        for (int k = gap; k < end; ++k) {
            for (int row = 0; row < shape.rows; ++row) sources[shape.index(row, k)] = sources[shape.index(row, k + 1)];
        }
        // Column end was copied left; without clearing it, its tiles would appear twice and the
        // loop would not finish.
        for (int row = 0; row < shape.rows; ++row) sources[shape.index(row, end)] = -1;
    }
    return sources;
}
