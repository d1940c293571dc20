/*
 * Draws the focus mark as three nested frames, a thin dark one on either side of a bright one.
 * drawKeyboardFocus sets the projection first, since the rectangles are given in world points,
 * then picks sizes and colour by the kind of target. Each frame is four solid bars from drawFrame.
 */
#include "hosts/desktop/window/FocusOverlay.h"

#include "engine/render/DrawPrimitives.h"

namespace desktop {
namespace {

using engine::DrawPrimitives;

// A frame of the given thickness just outside `inner` (world points).
void drawFrame(const engine::Rect& inner, float thickness, DrawPrimitives::Color color) {
    // Two bars span the full width with the corners and the other two fit between them, so no
    // corner is painted twice, which would show with the translucent kEdge.
    const float x0 = inner.getMinX() - thickness, x1 = inner.getMaxX() + thickness;
    const float y0 = inner.getMinY() - thickness, y1 = inner.getMaxY() + thickness;
    DrawPrimitives::drawSolidRect({x0, y0}, {x1, inner.getMinY()}, color);
    DrawPrimitives::drawSolidRect({x0, inner.getMaxY()}, {x1, y1}, color);
    DrawPrimitives::drawSolidRect({x0, inner.getMinY()}, {inner.getMinX(), inner.getMaxY()}, color);
    DrawPrimitives::drawSolidRect({inner.getMaxX(), inner.getMinY()}, {x1, inner.getMaxY()}, color);
}

engine::Rect grown(const engine::Rect& r, float by) {
    return engine::Rect(r.getMinX() - by, r.getMinY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

}  // namespace

void drawKeyboardFocus(const engine::TouchTarget& target, const engine::Mat4& worldToViewport) {
    DrawPrimitives::setProjection(worldToViewport);
    constexpr DrawPrimitives::Color kEdge{0.16f, 0.09f, 0.03f, 0.85f};
    constexpr DrawPrimitives::Color kRing{1.0f, 0.81f, 0.25f, 1.0f};
    constexpr DrawPrimitives::Color kCursor{1.0f, 1.0f, 1.0f, 1.0f};
    const float width = engine::isBoardCell(target) ? 4.0f : 5.0f;
    // A cell's frame sits just inside it, so neighbouring cells stay clear.
    const engine::Rect inner =
        engine::isBoardCell(target) ? grown(target.area, -width - 1.5f) : grown(target.area, 2.0f);
    // For a cell, inner lies 5.5 points inside the area; the bright frame takes 4 and the outer
    // edge 1.5, ending exactly on the cell's border. A button's frames cover 0.5 to 8.5 points
    // outside it.
    drawFrame(grown(inner, -1.5f), 1.5f, kEdge);
    drawFrame(inner, width, engine::isBoardCell(target) ? kCursor : kRing);
    drawFrame(grown(inner, width), 1.5f, kEdge);
}

}  // namespace desktop
