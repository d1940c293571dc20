#pragma once

#include <cstddef>

#include "engine/render/Mat4.h"

namespace engine {

// Untextured drawing for overlays and debug shapes: filled rectangles,
// outlines, lines and convex polygons in one colour (straight alpha,
// blended premultiplied). Coordinates are in whatever space the projection
// set with setProjection maps to the viewport.
class DrawPrimitives {
public:
    struct Color {
        float r, g, b, a;
    };
    struct Point {
        float x, y;
    };

    // Makes the primitives' shader ready in the current context; call again
    // after a context loss (drawing also does it on demand).
    static void init();
    static void setProjection(const Mat4& projection);

    static void drawSolidRect(Point origin, Point destination, Color color);
    static void drawRect(Point origin, Point destination, Color color);
    static void drawLine(Point from, Point to, Color color);
    static void drawSolidPoly(const Point* points, size_t count, Color color);
    // A triangle list: every three points make one triangle.
    static void drawSolidTriangles(const Point* points, size_t count, Color color);

    // Number of GL draw calls issued by the primitives since the last reset.
    static size_t drawCalls();
    static void resetDrawCalls();
};

}  // namespace engine
