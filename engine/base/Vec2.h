/*
 * Does component-wise float arithmetic on a pair that starts at (0, 0). operator== compares
 * exactly, whereas equals and fuzzyEquals accept a small gap on each axis.
 */
#pragma once
// A point or a displacement in the plane.
#include <cfloat>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing distances: (3, 4) gives 25 where
    // length() gives 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Both coordinates within FLT_EPSILON (1.1920929e-7): the comparison
    // game rules use to decide that a moving node has arrived.
    bool equals(const Vec2& o) const { return fuzzyEquals(o, FLT_EPSILON); }
    // Each axis is tested alone, so the accepted area is a square, edges included: with tolerance
    // 4, (3, 4) matches (0, 0) although they are 5 apart.
    bool fuzzyEquals(const Vec2& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;       // (0.5, 0.5)
    static const Vec2 ANCHOR_BOTTOM_LEFT;  // (0, 0)
};

// Defined out here because a constexpr Vec2 needs the complete type, which does not exist yet
// inside the struct.
inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};

}  // namespace engine
