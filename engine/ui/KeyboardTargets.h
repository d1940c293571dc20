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
// Then, unless such a handler is registered, what the running scene lists as
// touch targets (TouchTargets): a board's cells (kind "tile") and any other
// thing to touch, except one that only repeats a menu button's area.
// Nothing is cached: each call asks again.
#include <vector>

#include "engine/scene/TouchTargets.h"

namespace engine {

std::vector<TouchTarget> collectKeyboardTargets();

inline bool isBoardCell(const TouchTarget& target) { return target.kind == "tile"; }

}  // namespace engine
