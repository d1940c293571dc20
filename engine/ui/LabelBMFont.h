#pragma once
// A text in a bitmap font (.fnt, see docs/fonts.md): one quad per visible
// glyph, lines centred by default. Anchor (0.5, 0.5); the content size is
// the laid-out text (widest line x line height x lines).
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/ui/BMFontLayout.h"
#include "engine/render/Texture2D.h"

namespace engine {

class LabelBMFont : public Node {
public:
    // A font that cannot be loaded gives an empty label and one log line.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::CENTER);
    static LabelBMFont* create();

    bool initWithString(const std::string& text, const std::string& fntFile, TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // The laid-out glyphs in label space (y up).
    const std::vector<PlacedGlyph>& getGlyphs() const { return layout_.glyphs; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LabelBMFont();

private:
    void relayout();

    std::string text_;
    std::string fntFile_;
    TextAlignment alignment_ = TextAlignment::CENTER;
    std::shared_ptr<const BMFontConfiguration> font_;
    std::vector<RefPtr<Texture2D>> pages_;
    BMFontLayout layout_;
    std::set<uint32_t> reportedMissing_;
    std::vector<V3F_C4B_T2F_Quad> quads_;  // scratch for draw()
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
