#pragma once

#include <string>
#include <vector>

#include "engine/render/DrawPrimitives.h"

namespace desktop {

// Shared look of the simulated advert panels: a dimmed screen, a centred
// card with a title and lines of text, and a close button at its top right.
struct OverlayPanel {
    struct Box {
        float left, bottom, right, top;
        bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
        float centreX() const { return (left + right) / 2; }
        float centreY() const { return (bottom + top) / 2; }
    };

    static Box card(float frameWidth, float frameHeight);
    static Box closeButton(float frameWidth, float frameHeight);

    static void draw(float frameWidth, float frameHeight, engine::DrawPrimitives::Color accent,
                     const std::string& title, const std::vector<std::string>& lines);
};

}  // namespace desktop
