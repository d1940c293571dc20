#pragma once
// A 2D affine map:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding rectangle of the transformed corners.
    Rect apply(const Rect& r) const;
    // This map followed by `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // The inverse map; a singular map (zero scale) gives the identity, so a
    // degenerate node never produces NaN coordinates.
    AffineTransform invert() const;

    // This map followed by a translation / scale / counter-clockwise
    // rotation, so chains read in the order they apply.
    AffineTransform translated(float x, float y) const;
    AffineTransform scaled(float sx, float sy) const;
    AffineTransform rotated(float radians) const;

    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
