#pragma once
// What a game screen reads from its board's geometry: a cell's rectangle
// (for the colour picker's arrow), the tiles the automatic player may touch
// (those of removable groups, while the board takes touches) and every cell
// for a keyboard cursor.
#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/TouchTargets.h"

class FruitBoard;

namespace BoardCells {

// The cell's square in world points.
engine::Rect cellRect(const FruitBoard& board, int row, int col);

// Appends the tiles that belong to a group of two or more, unless the board
// is past its running state.
void appendRemovableTiles(const FruitBoard& board, std::vector<engine::TouchTarget>& targets);

// Appends every cell of the board (a keyboard cursor walks them).
void appendAllCells(const FruitBoard& board, std::vector<engine::TouchTarget>& cells);

}  // namespace BoardCells
