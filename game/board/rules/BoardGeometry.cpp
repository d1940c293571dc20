/*
 * Converts between cells and world points using one frame and a cell size fixed at construction,
 * so the centre of a board cell maps back to that cell.
 */
#include "game/board/rules/BoardGeometry.h"

#include <cmath>

BoardGeometry::BoardGeometry(BoardShape shape, const BoardFrame& frame)
    : m_shape(shape), m_frame(frame), m_cell(cellSizeFor(frame.visibleWidth, frame.screenClass, shape.columns)) {}

float BoardGeometry::cellSizeFor(float visibleWidth, int screenClass, int columns) {
    const double fraction = screenClass == 1 ? 0.9 : 0.96;
    return static_cast<float>(static_cast<double>(visibleWidth) * fraction / columns);
}

BoardPoint BoardGeometry::cellCentre(int row, int col) const {
    const int middle = m_shape.columns / 2;
    // An even board's centre line is a cell edge: shift by half a cell.
    const float half = m_shape.columns % 2 == 0 ? m_cell * 0.5f : 0.0f;
    BoardPoint centre;
    // With width 400, origin 0, 10 columns and cells of 36, column 0 lies at 200 - 180 + 18 = 38.
    centre.x = m_frame.visibleWidth * 0.5f + m_frame.originX + m_cell * static_cast<float>(col - middle) + half;
    centre.y = m_cell * static_cast<float>(row) + m_frame.originY + m_cell * 0.5f + m_frame.bottomHeight;
    return centre;
}

BoardCell BoardGeometry::cellAt(BoardPoint point) const {
    const float lx = point.x - m_frame.originX;
    const float ly = point.y - m_frame.originY;
    const float offset = (lx - m_frame.visibleWidth * 0.5f) / m_cell;
    BoardCell cell;
    cell.row = static_cast<int>((ly - m_frame.bottomHeight) / m_cell);
    if (m_shape.columns % 2 == 0) {
        // For that x of 38 the offset is -4.5, floored to -5, and adding 5 gives column 0.
        cell.col = static_cast<int>(std::floor(offset)) + m_shape.columns / 2;
    } else {
        // With 9 columns, the centre line gives 0 + 4.5, floored to 4, the middle column.
        cell.col = static_cast<int>(std::floor(offset + static_cast<float>(m_shape.columns) * 0.5f));
    }
    return cell;
}
