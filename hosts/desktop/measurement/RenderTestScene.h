#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// A fixed scene that exercises every kind of drawable the renderer gets:
// a stretched background, sprite-sheet sprites with opacity, tint, rotation
// and scale, labels in both bitmap fonts and the character map, the fruit
// armature with code-added skins, and a star burst. Deterministic for a
// fixed sequence of frame times (particles use a fixed seed). Designed for a
// 320 x 568 design resolution.
engine::Scene* createRenderTestScene();

}  // namespace desktop
