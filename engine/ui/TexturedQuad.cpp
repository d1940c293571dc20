/*
 * Computes the four corners of a textured quad and the colour they carry. makeTexturedQuad turns
 * the pixel rectangle into texture coordinates, assigns these to the upright picture's corners,
 * applies the flips, and moves each corner of the target area through the node's transform.
 * vertexColor prepares the colour that the caller passes in.
 */
#include "engine/ui/TexturedQuad.h"

#include <utility>

#include "engine/render/Texture2D.h"

namespace engine {

V3F_C4B_T2F_Quad makeTexturedQuad(const Texture2D& texture, const TexturedQuadSource& source, const Rect& area,
                                  const AffineTransform& nodeToWorld, Color4B color) {
    // A texture of no width or height divides by 1, which avoids a division by zero.
    const float texWidth = texture.getPixelsWide() > 0 ? static_cast<float>(texture.getPixelsWide()) : 1.0f;
    const float texHeight = texture.getPixelsHigh() > 0 ? static_cast<float>(texture.getPixelsHigh()) : 1.0f;
    const Rect& r = source.pixels;
    // Region of the sheet the picture covers (turned frames lie on their side).
    const float sheetWidth = source.rotated ? r.size.height : r.size.width;
    const float sheetHeight = source.rotated ? r.size.width : r.size.height;
    const float left = r.origin.x / texWidth;
    const float right = (r.origin.x + sheetWidth) / texWidth;
    const float top = r.origin.y / texHeight;
    const float bottom = (r.origin.y + sheetHeight) / texHeight;

    // Texture coordinates of the upright picture's corners.
    struct UV {
        float u, v;
    };
    UV tl{left, top}, tr{right, top}, bl{left, bottom}, br{right, bottom};
    // Origin (10, 20) and size 30 x 50, turned, in a 100 x 100 texture give left 0.1, right 0.6,
    // top 0.2 and bottom 0.5, so the picture's top left corner reads (0.6, 0.2).
    if (source.rotated) {
        // Turned clockwise: the picture's top edge runs down the sheet
        // region's right side, its left edge along the region's top.
        tl = {right, top};
        tr = {right, bottom};
        bl = {left, top};
        br = {left, bottom};
    }
    // Flips come after the turn, so they swap corners of the upright picture and mirror it as
    // seen, not as packed.
    if (source.flipX) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (source.flipY) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }

    auto vertex = [&](float x, float y, UV uv) {
        Vec2 world = nodeToWorld.apply(Vec2(x, y));
        return V3F_C4B_T2F{world.x, world.y, 0.0f, color, uv.u, uv.v};
    };
    V3F_C4B_T2F_Quad quad{};
    // The area has y up while v grows downwards, so the top corners belong to getMaxY.
    quad.bl = vertex(area.getMinX(), area.getMinY(), bl);
    quad.br = vertex(area.getMaxX(), area.getMinY(), br);
    quad.tl = vertex(area.getMinX(), area.getMaxY(), tl);
    quad.tr = vertex(area.getMaxX(), area.getMaxY(), tr);
    return quad;
}

Color4B vertexColor(Color3B color, uint8_t opacity, bool premultiplied) {
    if (!premultiplied) {
        return Color4B{color.r, color.g, color.b, opacity};
    }
    auto scale = [opacity](uint8_t channel) {
        // Adding 127 rounds to the nearest value: channel 3 at opacity 128 gives 511 / 255 = 2,
        // where plain division gives 1.
        return static_cast<uint8_t>((static_cast<unsigned>(channel) * opacity + 127) / 255);
    };
    return Color4B{scale(color.r), scale(color.g), scale(color.b), opacity};
}

}  // namespace engine
