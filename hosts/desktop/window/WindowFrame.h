#pragma once

namespace engine {
class GLES2Renderer;
class GLView;
}  // namespace engine

namespace desktop {

// Where the game's portrait frame sits in a window of any shape: the largest
// rectangle of the frame's aspect ratio that fits the window's drawable area,
// centred, in whole drawable pixels. The rest of the window is border. The
// frame's size follows the drawable's pixels, so it stays sharp on a
// high-density screen, and its shape never changes, so the game (which fixes
// its design resolution from the shape at start) is never stretched.
struct FrameRect {
    int x = 0;  // from the drawable's left edge
    int y = 0;  // from the drawable's top edge (window coordinates, y down)
    int width = 0;
    int height = 0;

    // From the drawable's bottom edge, as GL counts.
    int bottomIn(int drawableHeight) const { return drawableHeight - y - height; }
    bool operator==(const FrameRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// A zero or negative size gives an empty rectangle.
FrameRect fitFrame(int aspectWidth, int aspectHeight, int drawableWidth, int drawableHeight);

// Shrinks a window of width x height that does not fit in room (a window
// that fits is left alone) to the largest one of exactly its shape that
// does: whole multiples of the shape in lowest terms (9 x 16 for 720 x 1280),
// so the frame fills it with no border. A bordered frame costs every frame a
// scissored clear, which software GL draws as a quad with a shader of its
// own: about 5 ms more before the first frame. A shape too fine to step
// that way is scaled and rounded instead. Never smaller than 16 x 16.
void fitWindowToRoom(int& width, int& height, int roomWidth, int roomHeight);

// The game's frame size becomes the rectangle's, and the renderer draws it
// at the rectangle's place in the drawable, the rest in the border colour.
void placeFrame(const FrameRect& frame, int drawableWidth, int drawableHeight, engine::GLView& view,
                engine::GLES2Renderer& renderer);

// The border around the frame: the orchard's dark leaf green.
constexpr float kBorderColor[3] = {46 / 255.0f, 104 / 255.0f, 38 / 255.0f};

}  // namespace desktop
