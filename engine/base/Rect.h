/*
 * Stores a rectangle as origin and size and derives its edges and centre on request, so moving the
 * origin moves every edge with it.
 */
#pragma once
// An axis-aligned rectangle: origin is the corner with the smallest x and y.
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    // Takes a size, not an opposite corner: origin (2, 3) with size (4, 5) reaches x = 6 and y =
    // 8.
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr Vec2 getCenter() const { return {getMidX(), getMidY()}; }

    // Edges included.
    bool containsPoint(const Vec2& p) const;
    // Touching edges count as an intersection, in line with containsPoint().
    bool intersectsRect(const Rect& other) const;
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;
    // Compares origin and size rather than the derived edges.
    bool equals(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator==(const Rect& other) const { return equals(other); }

    static const Rect ZERO;
};

// Defined outside the struct, where Rect is complete. It is a rectangle at the origin, not a
// neutral value for unionWithRect().
inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
