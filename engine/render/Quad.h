#pragma once
// Vertex and quad layouts submitted to the renderer. x, y are world (design)
// coordinates; the colour is already the displayed colour and opacity.
#include "engine/base/Color.h"

namespace engine {

struct V3F_C4B_T2F {
    float x, y, z;
    Color4B color;
    float u, v;
};

struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F bl, br, tl, tr;
};

}  // namespace engine
