#pragma once

namespace engine {

// What the engine does when the host hands it a new GL surface after the
// old context was lost: forget the cached GL state, rebuild the default
// shaders and the drawing primitives, re-upload every texture, tell the game
// with "event_come_to_foreground" and set the default GL values again.
void restoreAfterNewSurface();

}  // namespace engine
