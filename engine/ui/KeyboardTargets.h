#pragma once
// What a keyboard can reach on the running screen, for a host that lets the
// player use keys instead of a finger (the desktop program's focus ring and
// board cursor). The host then touches a target's centre through its
// ordinary touch path, so every rule of the screen holds as for a finger.
//
// Buttons (kind "button"): the enabled, visible items of the menus that get
// touches now. Menus are taken in the order the touch dispatcher offers a new
// touch (the frontmost first): each enabled menu that is running and shown
// with its ancestors, up to the first handler that covers the screen, a
// targeted, swallowing layer that is not a menu and spans the visible area
// (a modal popup): no touch gets past it, so what lies behind is not offered.
// A button takes the label the screen gives the same area among its touch
// targets ("close", "draw"), else "button".
// Then, unless such a handler is registered, what the running scene offers:
// the cells of a board (kind "cell", from a BoardCellSource: every cell,
// empty or not, so the cursor moves over the whole grid), and the touch
// targets (TouchTargets) that repeat no button's area; a board's "tile"
// targets are left out where the board lists its cells.
// Nothing is cached: each call asks again.
#include <vector>

#include "engine/scene/TouchTargets.h"

namespace engine {

// A board screen also derives from this and appends one target of kind
// "cell" per cell of its grid (world rectangle, label "cell ROW,COLUMN"),
// while its board is on the screen, whether or not it takes touches now.
class BoardCellSource {
public:
    virtual ~BoardCellSource() = default;
    virtual void appendBoardCells(std::vector<TouchTarget>& cells) const = 0;
};

std::vector<TouchTarget> collectKeyboardTargets();

inline bool isBoardCell(const TouchTarget& target) { return target.kind == "cell" || target.kind == "tile"; }

}  // namespace engine
