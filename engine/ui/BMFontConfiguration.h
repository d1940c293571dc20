#pragma once
// The glyph table of a bitmap font in the text ".fnt" format: common
// metrics, page images, one entry per character and optional kerning pairs.
// Loaded files are cached by full path and shared by every label using them.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMFontGlyph {
    int x = 0, y = 0;  // top-left of the glyph in its page, pixels, y down
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0;  // from the pen position / top of the line, y down
    int xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration {
public:
    // Null (with one log line) when the file is missing, malformed or truncated.
    static std::shared_ptr<const BMFontConfiguration> load(const std::string& fntFile);
    // `folder` is prefixed to the page file names (may be ""); `sourceName`
    // only names the input in log lines.
    static std::shared_ptr<const BMFontConfiguration> parse(const std::string& text, const std::string& folder,
                                                            const std::string& sourceName);
    static void purgeCache();

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getScaleW() const { return scaleW_; }
    int getScaleH() const { return scaleH_; }
    // Page image names, index = page id, relative to the resources root.
    const std::vector<std::string>& getPageFiles() const { return pageFiles_; }

    const BMFontGlyph* findGlyph(uint32_t codePoint) const;
    int getKerning(uint32_t first, uint32_t second) const;
    size_t getGlyphCount() const { return glyphs_.size(); }

private:
    friend class BMFontParser;

    int lineHeight_ = 0;
    int base_ = 0;
    int scaleW_ = 0;
    int scaleH_ = 0;
    std::vector<std::string> pageFiles_;
    std::unordered_map<uint32_t, BMFontGlyph> glyphs_;
    std::unordered_map<uint64_t, int> kernings_;
};

}  // namespace engine
