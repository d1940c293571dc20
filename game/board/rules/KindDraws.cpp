/*
 * Pairs cell indexes with kinds drawn from the shared lrand48() sequence, leaving the grid it is
 * given unchanged.
 */
#include "game/board/rules/KindDraws.h"

#include <cstdlib>

int drawKind() { return static_cast<int>(lrand48() % 5 + 1); }

std::vector<CellKind> drawNewBoard(BoardShape shape) {
    std::vector<CellKind> draws;
    draws.reserve(static_cast<size_t>(shape.cellCount()));
    for (int i = 0; i < shape.cellCount(); ++i) draws.push_back({i, drawKind()});
    return draws;
}

std::vector<CellKind> drawRefresh(const KindGrid& kinds, BoardShape shape) {
    std::vector<CellKind> draws;
    // Counting down fixes the draw order: a full 2 x 2 board draws for cells 3, 2, 1, 0. Empty
    // cells use up no draw.
    for (int i = shape.cellCount() - 1; i >= 0; --i) {
        if (kinds[i] != 0) draws.push_back({i, drawKind()});
    }
    return draws;
}

std::vector<CellKind> drawRefill(const KindGrid& kinds, BoardShape shape) {
    std::vector<CellKind> draws;
    for (int i = 0; i < shape.cellCount(); ++i) {
        if (kinds[i] == 0) draws.push_back({i, drawKind()});
    }
    return draws;
}
