/*
 * Cuts a string into equal cells of a character map and draws each as a textured quad.
 * Initialising the label or changing its text runs relayout(), which rebuilds the glyph list and
 * the content size. draw() only places that finished list in world space, so a changed text must
 * pass through relayout() before it shows.
 */
#include "engine/ui/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TexturedQuad.h"

namespace engine {

LabelAtlas::LabelAtlas() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    return initAndAutorelease(new LabelAtlas(), [&](LabelAtlas* label) {
        // The result is dropped, so a failed load shows as an empty label and not as a null
        // return.
        label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar);
        return true;
    });
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    if (!Node::init()) return false;
    text_ = text;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: %s: item size %dx%d is not positive", charMapFile.c_str(), itemWidth, itemHeight);
    } else {
        texture_ = TextureCache::getInstance()->addImage(charMapFile);
    }
    relayout();
    return texture_ != nullptr;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelAtlas::relayout() {
    glyphs_.clear();
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) {
        setContentSize(Size::ZERO);
        return;
    }
    // Whole cells only: a map 100 pixels wide with 16-pixel items has 6 columns, and the last 4
    // pixels are ignored.
    const int columns = texture_->getPixelsWide() / itemWidth_;
    const int rows = texture_->getPixelsHigh() / itemHeight_;
    const float w = static_cast<float>(itemWidth_);
    const float h = static_cast<float>(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // Without the unsigned cast, bytes above 127 would turn negative where char is signed.
        const auto ch = static_cast<unsigned char>(text_[i]);
        const int index = static_cast<int>(ch) - startChar_;
        if (index < 0 || index >= columns * rows) {
            // insert() reports true only for a new character, so each one is logged once per
            // label.
            if (reportedMissing_.insert(ch).second) {
                log("LabelAtlas: %s has no glyph for '%c' (code %d)", charMapFile_.c_str(),
                    ch >= 32 && ch < 127 ? ch : '?', static_cast<int>(ch));
            }
            continue;
        }
        AtlasGlyph glyph;
        // With startChar 48, 4 columns and 16x20 items, '6' (code 54) has index 6: column 2, row
        // 1, pixel origin (32, 20).
        glyph.pixels = Rect(static_cast<float>(index % columns) * w, static_cast<float>(index / columns) * h, w, h);
        // Placed by text position, not by glyph count, which leaves the gap for a skipped
        // character.
        glyph.area = Rect(static_cast<float>(i) * w, 0.0f, w, h);
        glyphs_.push_back(glyph);
    }
    setContentSize(Size(w * static_cast<float>(text_.size()), h));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || glyphs_.empty()) return;
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), texture_->hasPremultipliedAlpha());
    quads_.clear();
    for (const AtlasGlyph& glyph : glyphs_) {
        quads_.push_back(makeTexturedQuad(*texture_, TexturedQuadSource{glyph.pixels}, glyph.area, nodeToWorld, color));
    }
    renderer.drawQuads(this, texture_.get(), quads_.data(), quads_.size(), BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace engine
