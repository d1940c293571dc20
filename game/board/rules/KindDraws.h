#pragma once
// The random kinds of a board. Every draw is lrand48() % 5 + 1 from the one
// process-wide generator (the screens seed it), so the order of the draws
// decides every board that follows; each function below draws in the order
// it names and nowhere else.
#include <vector>

#include "game/board/rules/BoardShape.h"

struct CellKind {
    int cell;
    int kind;
};

int drawKind();

// A new board: every cell, row 0 first, columns left to right.
std::vector<CellKind> drawNewBoard(BoardShape shape);
// A refresh: every occupied cell, top row first, columns right to left.
std::vector<CellKind> drawRefresh(const KindGrid& kinds, BoardShape shape);
// A refill: every empty cell, row 0 first, columns left to right.
std::vector<CellKind> drawRefill(const KindGrid& kinds, BoardShape shape);
