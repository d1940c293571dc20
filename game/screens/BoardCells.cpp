/*
 * Converts a board's cells into rectangles and named touch targets, reading the board without
 * changing it. Both list functions walk flat cell indices, turn each into a row and column through
 * BoardShape, and append to the caller's vector without clearing it.
 */
#include "game/screens/BoardCells.h"

#include <string>

#include "game/board/FruitBoard.h"
#include "game/board/FruitTile.h"
#include "game/board/rules/GroupSelection.h"

namespace BoardCells {

engine::Rect cellRect(const FruitBoard& board, int row, int col) {
    const float cell = board.getCellWidth();
    const engine::Vec2 centre = board.getCellCentre(row, col);
    // With a centre of (100, 60) and a cell of 40, the origin is (80, 40).
    return engine::Rect(centre.x - 0.5f * cell, centre.y - 0.5f * cell, cell, cell);
}

void appendRemovableTiles(const FruitBoard& board, std::vector<engine::TouchTarget>& targets) {
    if (board.getCurrentStateId() > FruitBoard::kRunning) return;
    const BoardShape shape = board.getShape();
    KindGrid kinds(static_cast<size_t>(shape.cellCount()), 0);
    for (int i = 0; i < shape.cellCount(); ++i) {
        const FruitTile* tile = board.getTile(shape.rowOf(i), shape.columnOf(i));
        kinds[static_cast<size_t>(i)] = tile ? tile->getIndex() : 0;
    }
    for (int i = 0; i < shape.cellCount(); ++i) {
        const int row = shape.rowOf(i), col = shape.columnOf(i);
        // Kind 0 marks an empty cell. Every tile of a group gets its own target, so a group of
        // four adds four entries.
        if (kinds[static_cast<size_t>(i)] == 0 || selectGroup(kinds, shape, row, col).size() < 2) continue;
        targets.push_back(
            {cellRect(board, row, col), "tile " + std::to_string(row) + "," + std::to_string(col), "tile"});
    }
}

void appendAllCells(const FruitBoard& board, std::vector<engine::TouchTarget>& cells) {
    const BoardShape shape = board.getShape();
    for (int i = 0; i < shape.cellCount(); ++i) {
        const int row = shape.rowOf(i), col = shape.columnOf(i);
        cells.push_back({cellRect(board, row, col), "cell " + std::to_string(row) + "," + std::to_string(col), "cell"});
    }
}

}  // namespace BoardCells
