#pragma once
// What the scene draws through. The director calls beginFrame with the
// frame's viewport, visits the running scene (each drawable node submits its
// quads in draw order) and calls endFrame. Implementations: the GLES2
// renderer and NullRenderer. The renderer knows nothing of the director:
// whoever starts a frame says what it shows.
#include <cstddef>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"

namespace engine {

class Node;
class Texture2D;

// The frame buffer's size in pixels and the world rectangle (design points,
// y up) it shows.
struct Viewport {
    Size frameSize;
    Rect visible;
};

class Renderer {
public:
    virtual ~Renderer();

    virtual void beginFrame(const Viewport& viewport) = 0;
    // Quads in world coordinates, coloured by the node's displayed colour
    // and opacity (premultiplied when the texture is). Call order = draw order.
    virtual void drawQuads(const Node* node, Texture2D* texture, const V3F_C4B_T2F_Quad* quads, size_t count,
                           BlendFunc blend) = 0;
    virtual void endFrame() = 0;
    // False for renderers that only record (NullRenderer).
    virtual bool drawsPixels() const = 0;
};

}  // namespace engine
