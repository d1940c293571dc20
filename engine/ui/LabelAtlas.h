#pragma once
// A text drawn from a character map: a picture of equal-sized glyphs, left
// to right then top to bottom, the first being `startChar` and each next
// one the next character code. Anchor (0.5, 0.5); content size = characters
// x item width by item height.
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct AtlasGlyph {
    Rect pixels;  // in the char map, origin top-left, y down
    Rect area;    // in the label, y up
};

class LabelAtlas : public Node {
public:
    // A missing char map or a zero item size gives an empty label and one
    // log line.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startChar);

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // Characters outside the map keep their place but draw nothing.
    const std::vector<AtlasGlyph>& getGlyphs() const { return glyphs_; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LabelAtlas();

private:
    void relayout();

    std::string text_;
    std::string charMapFile_;
    RefPtr<Texture2D> texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
    std::vector<AtlasGlyph> glyphs_;
    std::set<unsigned char> reportedMissing_;
    std::vector<V3F_C4B_T2F_Quad> quads_;
};

}  // namespace engine
