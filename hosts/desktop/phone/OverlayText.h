#pragma once

#include <string>

#include "engine/render/DrawPrimitives.h"

namespace desktop {

// A tiny built-in segment font for the host's own panels (adverts), drawn
// with the solid-colour primitives so it needs no asset. Coordinates are
// frame pixels with y up; (x, y) is the centre of the text line.
class OverlayText {
public:
    // Width and height of the text at the given pixel height of a capital.
    static float width(const std::string& text, float capHeight);
    static void drawCentred(const std::string& text, float x, float y, float capHeight,
                            engine::DrawPrimitives::Color color);
};

}  // namespace desktop
