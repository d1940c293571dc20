#pragma once

#include "engine/render/Mat4.h"
#include "engine/ui/KeyboardTargets.h"

namespace desktop {

// Draws the keyboard's focus over the scene's frame: a gold ring around a
// button, a white cursor frame around a board cell, each with a dark edge
// so it shows on light and dark art. `worldToViewport` is the scene's
// projection (world points to the frame), so the ring sits exactly on what
// the scene drew.
void drawKeyboardFocus(const engine::TouchTarget& target, const engine::Mat4& worldToViewport);

}  // namespace desktop
