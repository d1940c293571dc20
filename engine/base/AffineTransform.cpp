/*
 * Applies, chains and inverts 2D affine maps. The translate, scale and rotate helpers each build a
 * simple map and pass it to concat(), so the order of composition is decided in that one place.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // All four corners count, since a rotation or negative scale can make any of them the extreme:
    // x from 0 to 10 scaled by -1 spans -10 to 0.
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// This map's translation also passes through t: moving by 10 and then scaling by 2 gives tx = 20,
// while the reverse order gives 10.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return AffineTransform(a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
                           tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty);
}

AffineTransform AffineTransform::invert() const {
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return IDENTITY;
    const float inv = 1.0f / det;
    // For a scale of 2 with tx = 10, det is 4, so the inverse has a = 0.5 and tx = -5: 3 maps to
    // 16 and back to 3.
    return AffineTransform(inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty));
}

AffineTransform AffineTransform::translated(float x, float y) const {
    return concat(AffineTransform(1, 0, 0, 1, x, y));
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return concat(AffineTransform(sx, 0, 0, sy, 0, 0));
}

AffineTransform AffineTransform::rotated(float radians) const {
    const float s = std::sin(radians), co = std::cos(radians);
    return concat(AffineTransform(co, s, -s, co, 0, 0));
}

}  // namespace engine
