#pragma once
// The shape of a fruit board and the cell arithmetic every rule shares.
// Row 0 is the bottom row, column 0 the leftmost; cells are stored row-major
// (index = row * columns + column). A grid of kinds holds 1..5 for a tile
// and 0 for an empty cell, as the stars sheet and the saved board do.
#include <vector>

struct BoardShape {
    int rows;
    int columns;

    int cellCount() const { return rows * columns; }
    int index(int row, int col) const { return row * columns + col; }
    int rowOf(int index) const { return index / columns; }
    int columnOf(int index) const { return index % columns; }
    bool contains(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < columns; }
};

// The classic board (10 x 10) and the timed board (8 rows x 7 columns).
inline constexpr BoardShape kClassicBoard{10, 10};
inline constexpr BoardShape kTimedBoard{8, 7};

using KindGrid = std::vector<int>;

inline bool isTileKind(int kind) { return kind >= 1 && kind <= 5; }
