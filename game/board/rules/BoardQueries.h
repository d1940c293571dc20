#pragma once
// Questions a board asks of its grid of kinds: is the level over, how many
// tiles are left, which tiles a bomb takes, which tile the level end clears
// next.
#include <vector>

#include "game/board/rules/BoardShape.h"

// True when no tile has an orthogonal neighbour of its kind (an empty board
// too): no group is left to remove.
bool isLevelEnd(const KindGrid& kinds, BoardShape shape);

// Cells holding a kind 1..5.
int countTiles(const KindGrid& kinds, BoardShape shape);

// The occupied cells of the 3 x 3 block around (row, col) that lie on the
// board, rows ascending and columns ascending inside (row-major from the
// block's lower-left corner). Tiles of every kind are taken.
std::vector<int> bombBlock(const KindGrid& kinds, BoardShape shape, int row, int col);

// The tile the level end clears next: top row first, right to left; -1 when
// the board is empty.
int nextTileToClear(const KindGrid& kinds, BoardShape shape);
