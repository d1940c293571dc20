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

// The fruit pictures of the sheet "Scenes/fruit0.plist" the scene shows, by
// kind (apple, mango, blueberry, watermelon, grape) and picture (normal,
// open, dead, selected).
extern const char* const kRenderTestFruitFrames[5][4];

}  // namespace desktop
