#pragma once
// Where the cells of a board stand on the screen, and which cell a point
// falls in. All values are world points.
//
// cell size = visible width * f / columns (f = 0.9 on screen class 1, else
// 0.96), formed in double precision. The board is centred on the visible
// area and stands on the bottom height: with an even number of columns the
// centre line runs between two columns, with an odd number through the
// middle one.
//
// A point maps to row = (y - oy - bottom) / cell, truncated towards zero,
// and to column = the floor of its horizontal cell offset from the centre
// line, counted from the left edge. So a point a little below row 0 still
// counts as row 0, while a point left of column 0 is outside.
#include "game/board/rules/BoardShape.h"

struct BoardPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// What the geometry reads from the engine and the game data.
struct BoardFrame {
    float visibleWidth = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float bottomHeight = 0.0f;
    int screenClass = 0;
};

struct BoardCell {
    int row = -1;
    int col = -1;
};

class BoardGeometry {
public:
    BoardGeometry(BoardShape shape, const BoardFrame& frame);

    float cellSize() const { return m_cell; }
    BoardPoint cellCentre(int row, int col) const;
    // The cell under the point; may lie outside the shape.
    BoardCell cellAt(BoardPoint point) const;
    bool isOnBoard(BoardCell cell) const { return m_shape.contains(cell.row, cell.col); }

    static float cellSizeFor(float visibleWidth, int screenClass, int columns);

private:
    BoardShape m_shape;
    BoardFrame m_frame;
    float m_cell;
};
