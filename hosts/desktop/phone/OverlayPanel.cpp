/*
 * Computes the panel's layout from the frame size alone and paints it from back to front. The
 * close button is placed from the card, and both drawing and hit testing use the same closeButton
 * box, so the visible X and the area that reacts agree as long as callers pass the same frame
 * size.
 */
#include "hosts/desktop/phone/OverlayPanel.h"

#include <algorithm>

#include "hosts/desktop/phone/OverlayText.h"

namespace desktop {

using engine::DrawPrimitives;

OverlayPanel::Box OverlayPanel::card(float frameWidth, float frameHeight) {
    const float width = frameWidth * 0.86f;
    // The second limit stops the card growing too tall on narrow frames. At 720x1280 the width is
    // 619.2 and the height min(768, 805) = 768, so the card spans 50.4 to 669.6 across and 256 to
    // 1024 upwards.
    const float height = std::min(frameHeight * 0.6f, width * 1.3f);
    const float left = (frameWidth - width) / 2;
    const float bottom = (frameHeight - height) / 2;
    return Box{left, bottom, left + width, bottom + height};
}

OverlayPanel::Box OverlayPanel::closeButton(float frameWidth, float frameHeight) {
    const Box c = card(frameWidth, frameHeight);
    // The 24 pixel floor keeps the button usable once the card is narrower than 200 pixels.
    const float size = std::max(24.0f, (c.right - c.left) * 0.12f);
    const float margin = size * 0.25f;
    return Box{c.right - margin - size, c.top - margin - size, c.right - margin, c.top - margin};
}

void OverlayPanel::draw(float frameWidth, float frameHeight, DrawPrimitives::Color accent, const std::string& title,
                        const std::vector<std::string>& lines) {
    DrawPrimitives::drawSolidRect({0, 0}, {frameWidth, frameHeight}, {0, 0, 0, 0.7f});
    const Box c = card(frameWidth, frameHeight);
    DrawPrimitives::drawSolidRect({c.left, c.bottom}, {c.right, c.top}, {0.97f, 0.96f, 0.92f, 1});
    const float bandHeight = (c.top - c.bottom) * 0.22f;
    DrawPrimitives::drawSolidRect({c.left, c.top - bandHeight}, {c.right, c.top}, accent);

    const float cardWidth = c.right - c.left;
    const float titleHeight = std::min(bandHeight * 0.35f, cardWidth * 0.05f);
    // The title sits left of centre by a twentieth of the card's width to leave room for the close
    // button.
    OverlayText::drawCentred(title, c.centreX() - cardWidth * 0.05f, c.top - bandHeight / 2, titleHeight, {1, 1, 1, 1});
    const float lineHeight = titleHeight * 0.75f;
    float y = c.top - bandHeight - lineHeight * 3;
    for (const std::string& line : lines) {
        OverlayText::drawCentred(line, c.centreX(), y, lineHeight, {0.15f, 0.15f, 0.2f, 1});
        y -= lineHeight * 2.6f;
    }

    const Box x = closeButton(frameWidth, frameHeight);
    DrawPrimitives::drawSolidRect({x.left, x.bottom}, {x.right, x.top}, {0.2f, 0.2f, 0.2f, 0.85f});
    const float inset = (x.right - x.left) * 0.28f;
    // Four passes, at -1.5, -0.5, 0.5 and 1.5 pixels sideways, thicken both strokes of the X.
    for (float d = -1.5f; d <= 1.5f; d += 1.0f) {
        DrawPrimitives::drawLine({x.left + inset + d, x.bottom + inset}, {x.right - inset + d, x.top - inset},
                                 {1, 1, 1, 1});
        DrawPrimitives::drawLine({x.left + inset + d, x.top - inset}, {x.right - inset + d, x.bottom + inset},
                                 {1, 1, 1, 1});
    }
}

}  // namespace desktop
