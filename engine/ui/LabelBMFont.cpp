/*
 * Lays out text in a bitmap font and draws it one texture page at a time. setFntFile() loads the
 * font and its page textures, relayout() stores the placed glyphs, and draw() turns them into
 * quads. Font, text and alignment changes end in relayout(). A glyph names its page by number, so
 * pages_ must keep the order of the font's page list.
 */
#include "engine/ui/LabelBMFont.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TexturedQuad.h"

namespace engine {

LabelBMFont::LabelBMFont() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, TextAlignment alignment) {
    return initAndAutorelease(new LabelBMFont(), [&](LabelBMFont* label) {
        label->initWithString(text, fntFile, alignment);
        return true;
    });
}

// Starts without a font: text and alignment set now are kept, and are laid out once setFntFile()
// succeeds.
LabelBMFont* LabelBMFont::create() {
    return initAndAutorelease(new LabelBMFont(), [&](LabelBMFont* label) {
        label->init();
        return true;
    });
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, TextAlignment alignment) {
    if (!Node::init()) return false;
    text_ = text;
    alignment_ = alignment;
    // Comes after text_ and alignment_ are stored, because it ends in a relayout that reads both.
    setFntFile(fntFile);
    return font_ != nullptr;
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = BMFontConfiguration::load(fntFile);
    pages_.clear();
    // Another font may lack other characters, so reporting starts afresh.
    reportedMissing_.clear();
    if (font_) {
        for (const std::string& page : font_->getPageFiles()) {
            Texture2D* texture = TextureCache::getInstance()->addImage(page);
            if (texture == nullptr) {
                log("LabelBMFont: %s: its page \"%s\" cannot be loaded", fntFile.c_str(), page.c_str());
            }
            // A failed page is stored as null to hold its place: if page 0 fails, glyphs on page 1
            // still find their texture at index 1.
            pages_.emplace_back(texture);
        }
    }
    relayout();
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

void LabelBMFont::relayout() {
    if (!font_) {
        // Drops glyphs of an earlier font, whose pages are already gone.
        layout_ = BMFontLayout();
        setContentSize(Size::ZERO);
        return;
    }
    layout_ = layoutBMFontText(*font_, text_, alignment_);
    for (uint32_t code : layout_.missing) {
        // Once per character and label, so a label set every second does
        // not flood the log.
        if (reportedMissing_.insert(code).second) {
            log("LabelBMFont: %s has no glyph for U+%04X", fntFile_.c_str(), static_cast<unsigned>(code));
        }
    }
    setContentSize(layout_.contentSize);
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (layout_.glyphs.empty()) return;
    // One submission per run of glyphs on the same page, in text order.
    size_t runStart = 0;
    // Pages 0, 0, 1, 0 give three submissions: two glyphs, then one, then one.
    while (runStart < layout_.glyphs.size()) {
        const int page = layout_.glyphs[runStart].page;
        Texture2D* texture = page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].get() : nullptr;
        quads_.clear();
        size_t runEnd = runStart;
        for (; runEnd < layout_.glyphs.size() && layout_.glyphs[runEnd].page == page; ++runEnd) {
            // The loop still advances runEnd without a texture, so the run is skipped and the
            // outer loop moves on.
            if (texture == nullptr) continue;
            const PlacedGlyph& glyph = layout_.glyphs[runEnd];
            Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), texture->hasPremultipliedAlpha());
            quads_.push_back(
                makeTexturedQuad(*texture, TexturedQuadSource{glyph.pixels}, glyph.area, nodeToWorld, color));
        }
        if (!quads_.empty()) {
            renderer.drawQuads(this, texture, quads_.data(), quads_.size(), blend_);
        }
        runStart = runEnd;
    }
}

}  // namespace engine
