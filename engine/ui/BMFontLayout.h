#pragma once
// Places the glyphs of a text in a bitmap font: lines split at '\n', pen
// advanced by xadvance plus kerning, each line centred (or left/right
// aligned) within the widest one. Node space, y up, origin bottom-left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/ui/BMFontConfiguration.h"

namespace engine {

enum class TextAlignment { LEFT, CENTER, RIGHT };

struct PlacedGlyph {
    uint32_t codePoint = 0;
    int page = 0;
    Rect pixels;  // in the page picture, origin top-left, y down
    Rect area;    // in the label, y up
};

struct BMFontLayout {
    std::vector<PlacedGlyph> glyphs;  // in text order; blank glyphs left out
    Size contentSize;
    std::vector<uint32_t> missing;  // characters the font lacks (skipped)
};

BMFontLayout layoutBMFontText(const BMFontConfiguration& font, const std::string& utf8, TextAlignment alignment);

}  // namespace engine
