#pragma once
// The board geometry's inputs as the engine and the game data hold them now:
// the visible rectangle, the board's bottom height and the screen class.
#include "engine/base/Vec2.h"
#include "game/board/rules/BoardGeometry.h"

BoardFrame readBoardFrame();
BoardGeometry currentBoardGeometry(BoardShape shape);

inline engine::Vec2 toVec2(BoardPoint p) { return engine::Vec2(p.x, p.y); }
inline BoardPoint toBoardPoint(const engine::Vec2& v) { return BoardPoint{v.x, v.y}; }
