/*
 * Answers questions about a grid of kinds by plain scans that change nothing, with 0 standing for
 * an empty cell.
 */
#include "game/board/rules/BoardQueries.h"

bool isLevelEnd(const KindGrid& kinds, BoardShape shape) {
    for (int row = 0; row < shape.rows; ++row) {
        for (int col = 0; col < shape.columns; ++col) {
            const int kind = kinds[shape.index(row, col)];
            if (!isTileKind(kind)) continue;
            // Looking up and right is enough, since each neighbouring pair is met from its lower
            // or left cell.
            if (row + 1 < shape.rows && kinds[shape.index(row + 1, col)] == kind) return false;
            if (col + 1 < shape.columns && kinds[shape.index(row, col + 1)] == kind) return false;
        }
    }
    return true;
}

int countTiles(const KindGrid& kinds, BoardShape shape) {
    int count = 0;
    for (int i = 0; i < shape.cellCount(); ++i) count += isTileKind(kinds[i]) ? 1 : 0;
    return count;
}

std::vector<int> bombBlock(const KindGrid& kinds, BoardShape shape, int row, int col) {
    std::vector<int> cells;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            // The bounds test comes first so that kinds is not read outside the board; around (0,
            // 0) at most four cells remain.
            if (shape.contains(r, c) && kinds[shape.index(r, c)] != 0) cells.push_back(shape.index(r, c));
        }
    }
    return cells;
}

int nextTileToClear(const KindGrid& kinds, BoardShape shape) {
    for (int row = shape.rows - 1; row >= 0; --row) {
        for (int col = shape.columns - 1; col >= 0; --col) {
            // The first hit in this order is the answer, so calling again after each removal walks
            // the board down.
            if (kinds[shape.index(row, col)] != 0) return shape.index(row, col);
        }
    }
    return -1;
}
