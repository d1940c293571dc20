/*
 * Checks the mapping between board cells and screen points in both directions. A frame and a board
 * shape make a geometry; the tests pin its cell size, then the centres derived from it, then send
 * centres back through cellAt, and last push touches over the edges. cellAt also answers with
 * cells outside the board, so a caller has to ask isOnBoard before using the row and column as an
 * index.
 */
#include <gtest/gtest.h>

#include "game/board/rules/BoardGeometry.h"

namespace {

// A 640-point-wide visible area whose origin is not zero, as on a wide frame.
BoardFrame frameOf(int screenClass) {
    BoardFrame frame;
    // The origins are non-zero so that a geometry which forgets to add them fails. The centre line
    // is at 12 + 320 = 332 and the bottom edge of the board at 30 + 138 = 168.
    frame.visibleWidth = 640.0f;
    frame.originX = 12.0f;
    frame.originY = 30.0f;
    frame.bottomHeight = 138.0f;
    frame.screenClass = screenClass;
    return frame;
}

}  // namespace

TEST(BoardGeometry, CellSizeFollowsScreenClassAndColumns) {
    struct Case {
        int screenClass, columns;
        double expected;
    };
    for (const Case& c : {Case{1, 10, 640 * 0.9 / 10}, Case{2, 10, 640 * 0.96 / 10}, Case{4, 10, 640 * 0.96 / 10},
                          Case{1, 7, 640 * 0.9 / 7}, Case{3, 7, 640 * 0.96 / 7}}) {
        // The expected value is worked out in double and narrowed once, and the comparison is
        // exact, so rounding elsewhere in the calculation can fail in the last bit. For ten
        // columns, class 1 gives 57.6 and class 2 gives 61.44.
        EXPECT_EQ(BoardGeometry::cellSizeFor(640.0f, c.screenClass, c.columns), static_cast<float>(c.expected))
            << "class " << c.screenClass << ", " << c.columns << " columns";
    }
}

TEST(BoardGeometry, BoardsAreCentredAndStandOnTheBottomHeight) {
    const BoardFrame frame = frameOf(2);
    const float middle = frame.originX + frame.visibleWidth * 0.5f;
    const BoardGeometry classic(kClassicBoard, frame);
    const float cell = classic.cellSize();
    // Ten columns: the centre line is the edge between columns 4 and 5.
    EXPECT_FLOAT_EQ(classic.cellCentre(0, 4).x, middle - cell * 0.5f);
    EXPECT_FLOAT_EQ(classic.cellCentre(0, 5).x, middle + cell * 0.5f);
    // Row 0 is the lowest row, and its centre lies half a cell above the bottom edge: 168 + 30.72
    // = 198.72.
    EXPECT_FLOAT_EQ(classic.cellCentre(0, 0).y, frame.originY + frame.bottomHeight + cell * 0.5f);
    EXPECT_FLOAT_EQ(classic.cellCentre(9, 0).y - classic.cellCentre(0, 0).y, 9 * cell);
    // Seven columns: column 3 stands on the centre line.
    const BoardGeometry timed(kTimedBoard, frame);
    EXPECT_FLOAT_EQ(timed.cellCentre(0, 3).x, middle);
    EXPECT_FLOAT_EQ(timed.cellCentre(0, 0).x, middle - 3 * timed.cellSize());
}

TEST(BoardGeometry, EveryCellCentreMapsBackToItsCell) {
    for (BoardShape shape : {kClassicBoard, kTimedBoard}) {
        for (int screenClass : {1, 2}) {
            const BoardGeometry geometry(shape, frameOf(screenClass));
            for (int row = 0; row < shape.rows; ++row) {
                for (int col = 0; col < shape.columns; ++col) {
                    const BoardCell cell = geometry.cellAt(geometry.cellCentre(row, col));
                    EXPECT_EQ(cell.row, row);
                    EXPECT_EQ(cell.col, col);
                }
            }
        }
    }
}

// Rows truncate towards zero and columns floor, so just below row 0 is still
// row 0 while just left of column 0 is off the board.
TEST(BoardGeometry, TouchesAtTheEdges) {
    struct Case {
        const char* what;
        int row, col;  // cell whose centre the touch starts from
        float dx, dy;  // offset in cells
        bool onBoard;
        int expectRow, expectCol;
    };
    for (BoardShape shape : {kClassicBoard, kTimedBoard}) {
        const BoardGeometry g(shape, frameOf(2));
        const int top = shape.rows - 1, right = shape.columns - 1;
        const Case cases[] = {
            {"half a cell below row 0", 0, 2, 0, -1.0f, true, 0, 2},
            {"half a cell left of column 0", 3, 0, -1.0f, 0, false, 3, -1},
            {"just inside the left edge", 3, 0, -0.49f, 0, true, 3, 0},
            {"half a cell right of the last column", 3, right, 1.0f, 0, false, 3, right + 1},
            {"just inside the right edge", 3, right, 0.49f, 0, true, 3, right},
            {"half a cell above the top row", top, 1, 0, 1.0f, false, top + 1, 1},
            {"just inside the top edge", top, 1, 0, 0.49f, true, top, 1},
            {"a cell and a half below row 0", 0, 1, 0, -2.0f, false, -1, 1},
        };
        for (const Case& c : cases) {
            // Starting from a centre, an offset of 1 ends half a cell past that cell's edge and
            // 0.49 stays just inside it. Below row 0, -1.0 lands at -0.5 rows, which truncates to
            // 0, while -2.0 lands at -1.5, which truncates to -1 and is off the board.
            BoardPoint p = g.cellCentre(c.row, c.col);
            p.x += c.dx * g.cellSize();
            p.y += c.dy * g.cellSize();
            const BoardCell cell = g.cellAt(p);
            EXPECT_EQ(g.isOnBoard(cell), c.onBoard) << c.what << " on " << shape.columns << " columns";
            EXPECT_EQ(cell.row, c.expectRow) << c.what;
            EXPECT_EQ(cell.col, c.expectCol) << c.what;
        }
    }
}
