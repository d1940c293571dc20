/*
 * Turns a string into solid triangles using stb_easy_font. The library lays out quads in its own
 * units with y downwards; these are scaled to the wanted capital height, centred on the given
 * point, flipped and split into triangles for a single draw call.
 */
#include "hosts/desktop/phone/OverlayText.h"

#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace desktop {
namespace {

// The segment font's capitals are 7 units tall.
constexpr float kFontCapUnits = 7.0f;

// This must match the 16-byte vertex the library writes: three floats, then four colour bytes. The
// colour is not read here.
struct FontVertex {
    float x, y, z;
    unsigned char color[4];
};

}  // namespace

float OverlayText::width(const std::string& text, float capHeight) {
    // The library takes a writable, zero-terminated char pointer, hence the copy.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    // Font units become pixels by the ratio of cap heights: a text 70 units wide at a cap height
    // of 14 measures 140 pixels.
    return static_cast<float>(stb_easy_font_width(copy.data())) * capHeight / kFontCapUnits;
}

void OverlayText::drawCentred(const std::string& text, float x, float y, float capHeight,
                              engine::DrawPrimitives::Color color) {
    if (text.empty()) return;
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    // Room for 70 quads of four vertices per character; the library is given the size in bytes.
    std::vector<FontVertex> quads(text.size() * 70 * 4);
    const int quadCount = stb_easy_font_print(0, 0, copy.data(), nullptr, quads.data(),
                                              static_cast<int>(quads.size() * sizeof(FontVertex)));
    const float scale = capHeight / kFontCapUnits;
    const float left = x - width(text, capHeight) / 2;
    const float top = y + capHeight / 2;
    // The font's y grows downwards; the frame's grows upwards.
    auto at = [&](const FontVertex& v) { return engine::DrawPrimitives::Point{left + v.x * scale, top - v.y * scale}; };
    std::vector<engine::DrawPrimitives::Point> triangles;
    triangles.reserve(static_cast<size_t>(quadCount) * 6);
    for (int q = 0; q < quadCount; ++q) {
        const FontVertex* v = &quads[static_cast<size_t>(q) * 4];
        // Each quad becomes triangles 0-1-2 and 0-2-3, which share the diagonal from corner 0 to
        // corner 2.
        triangles.push_back(at(v[0]));
        triangles.push_back(at(v[1]));
        triangles.push_back(at(v[2]));
        triangles.push_back(at(v[0]));
        triangles.push_back(at(v[2]));
        triangles.push_back(at(v[3]));
    }
    engine::DrawPrimitives::drawSolidTriangles(triangles.data(), triangles.size(), color);
}

}  // namespace desktop
