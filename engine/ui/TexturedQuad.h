#pragma once
// Builds the world-space quad that shows a pixel rectangle of a texture over
// a rectangle of a node. Shared by sprites and both label kinds.
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Quad.h"

namespace engine {

class Texture2D;

struct TexturedQuadSource {
    Rect pixels;           // in the texture, origin top-left, y down; size upright
    bool rotated = false;  // packed turned 90 degrees clockwise
    bool flipX = false;
    bool flipY = false;
};

// `area`: where the picture goes in node space (y up). Texture coordinates
// are 0..1 with v = 0 at the first (top) row of the pixel data.
V3F_C4B_T2F_Quad makeTexturedQuad(const Texture2D& texture, const TexturedQuadSource& source, const Rect& area,
                                  const AffineTransform& nodeToWorld, Color4B color);

// The displayed colour and opacity as a vertex colour, premultiplied by the
// opacity for premultiplied textures.
Color4B vertexColor(Color3B color, uint8_t opacity, bool premultiplied);

}  // namespace engine
