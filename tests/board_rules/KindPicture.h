#pragma once
// Grids of kinds drawn as text, top row first: digits are kinds, '.' is an
// empty cell. Rows shorter than the board are padded with empty cells.
#include <string>
#include <vector>

#include "game/board/rules/BoardShape.h"

inline KindGrid kindsFromPicture(BoardShape shape, const std::vector<std::string>& topRowFirst) {
    KindGrid kinds(static_cast<size_t>(shape.cellCount()), 0);
    const int rows = static_cast<int>(topRowFirst.size());
    for (int line = 0; line < rows; ++line) {
        const int row = rows - 1 - line;
        const std::string& text = topRowFirst[static_cast<size_t>(line)];
        for (int col = 0; col < shape.columns && col < static_cast<int>(text.size()); ++col) {
            const char c = text[static_cast<size_t>(col)];
            kinds[static_cast<size_t>(shape.index(row, col))] = c == '.' ? 0 : c - '0';
        }
    }
    return kinds;
}

inline std::vector<int> cellsOf(BoardShape shape, const std::vector<std::pair<int, int>>& rowCols) {
    std::vector<int> cells;
    for (const auto& [row, col] : rowCols) cells.push_back(shape.index(row, col));
    return cells;
}
