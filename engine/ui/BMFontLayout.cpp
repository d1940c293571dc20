/*
 * Lays out text in two passes, because neither the alignment shift nor the flip to y up can be
 * computed before the widest line and the number of lines are known. Empty text still yields one
 * line of height.
 */
#include "engine/ui/BMFontLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct Line {
    // Index into the layout's glyph list; a line ends where the next begins, so an empty line has
    // an equal start and end.
    size_t firstGlyph = 0;
    float width = 0;
};

}  // namespace

BMFontLayout layoutBMFontText(const BMFontConfiguration& font, const std::string& utf8, TextAlignment alignment) {
    BMFontLayout layout;
    const float lineHeight = static_cast<float>(font.getLineHeight());
    std::vector<Line> lines(1);
    float pen = 0;
    uint32_t previous = 0;

    // First pass: positions relative to each line's top-left, y down.
    for (uint32_t code : decodeUtf8(utf8)) {
        if (code == '\n') {
            lines.push_back(Line{layout.glyphs.size(), 0});
            pen = 0;
            previous = 0;
            continue;
        }
        const BMFontGlyph* glyph = font.findGlyph(code);
        // The pen and previous stay as they were, so the characters on both sides of a missing one
        // are kerned as neighbours.
        if (glyph == nullptr) {
            layout.missing.push_back(code);
            continue;
        }
        if (previous != 0) {
            pen += static_cast<float>(font.getKerning(previous, code));
        }
        const float left = pen + static_cast<float>(glyph->xOffset);
        if (glyph->width > 0 && glyph->height > 0) {
            PlacedGlyph placed;
            placed.codePoint = code;
            placed.page = glyph->page;
            placed.pixels = Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                                 static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            placed.area =
                Rect(left, static_cast<float>(glyph->yOffset), placed.pixels.size.width, placed.pixels.size.height);
            layout.glyphs.push_back(placed);
            lines.back().width = std::max(lines.back().width, left + placed.pixels.size.width);
        }
        pen += static_cast<float>(glyph->xAdvance);
        // The wider of ink and advance counts: at pen 0, offset 2 with width 10 reaches 12
        // although an advance of 9 ends earlier.
        lines.back().width = std::max(lines.back().width, pen);
        previous = code;
    }

    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    layout.contentSize = Size(widest, lineHeight * static_cast<float>(lines.size()));

    // Second pass: to label space, y up, each line aligned in the widest.
    for (size_t l = 0; l < lines.size(); ++l) {
        const size_t end = l + 1 < lines.size() ? lines[l + 1].firstGlyph : layout.glyphs.size();
        float shift = 0;
        if (alignment == TextAlignment::CENTER) shift = (widest - lines[l].width) * 0.5f;
        if (alignment == TextAlignment::RIGHT) shift = widest - lines[l].width;
        const float lineTop = layout.contentSize.height - lineHeight * static_cast<float>(l);
        for (size_t g = lines[l].firstGlyph; g < end; ++g) {
            Rect& area = layout.glyphs[g].area;
            area.origin.x += shift;
            // With two lines of height 20, the first line's top is 40, so a glyph at offset 3 with
            // height 12 gets y = 40 - 3 - 12 = 25.
            area.origin.y = lineTop - area.origin.y - area.size.height;
        }
    }
    return layout;
}

}  // namespace engine
