#pragma once
// What the scene draws through. The director calls beginFrame, visits the
// running scene (each drawable node submits its quads in draw order) and
// calls endFrame. Implementations: the GLES2 renderer and NullRenderer.
#include <cstddef>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"

namespace engine {

class Node;
class Texture2D;

class Renderer {
public:
    virtual ~Renderer();

    virtual void beginFrame() = 0;
    // Quads in world coordinates, coloured by the node's displayed colour
    // and opacity (premultiplied when the texture is). Call order = draw order.
    virtual void drawQuads(const Node* node, Texture2D* texture, const V3F_C4B_T2F_Quad* quads, size_t count,
                           BlendFunc blend) = 0;
    virtual void endFrame() = 0;
    // False for renderers that only record (NullRenderer).
    virtual bool drawsPixels() const = 0;
};

}  // namespace engine
