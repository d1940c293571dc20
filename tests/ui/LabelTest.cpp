/*
 * Follows text on its way to the screen: a parsed font and a string become placed glyphs, a label
 * sizes itself from them, and a recording renderer shows the quads that were drawn. Layout is
 * tested first by itself, then through LabelBMFont, and LabelAtlas gets the same treatment with a
 * fixed grid of items. The fixture writes the font, its page and the char map before each test and
 * empties the shared caches afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/BMFontConfiguration.h"
#include "engine/ui/BMFontLayout.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/render/TextureCache.h"
#include "platform/TempResources.h"
#include "ui/UiFixtures.h"

using engine::AffineTransform;
using engine::LabelAtlas;
using engine::LabelBMFont;
using engine::Rect;
using engine::Size;
using engine::TextAlignment;
using testsupport::LogCapture;

namespace {

// '0': 10x20 drawn 1 right and 4 down of the pen, advance 12; '1': 8x20,
// advance 9; ' ': nothing drawn, advance 6; kerning '0','1' = -2.
const char* const kFont =
    "info face=\"Gold\" size=32\n"
    "common lineHeight=40 base=32 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"gold_page.png\"\n"
    "chars count=3\n"
    "char id=48 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0\n"
    "char id=49 x=10 y=0 width=8 height=20 xoffset=0 yoffset=4 xadvance=9 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-2\n";

// Keeps only the areas, so that a whole layout can be compared with one list of rectangles.
std::vector<Rect> areas(const std::vector<engine::PlacedGlyph>& glyphs) {
    std::vector<Rect> out;
    for (const auto& g : glyphs) out.push_back(g.area);
    return out;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        res.write("fonts/gold_big.fnt", kFont);
        res.write("fonts/gold_page.png", testsupport::solidPng(64, 32));
        // Char map of 3 x 2 items of 4 x 5 pixels, from '+'.
        res.write("020.png", testsupport::solidPng(12, 10));
    }
    void TearDown() override {
        // The caches and the pool outlive the test, so emptying them keeps its fonts, textures and
        // pooled objects away from the next one. This runs while res still exists.
        engine::BMFontConfiguration::purgeCache();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->clear();
    }
    testsupport::TempResources res;
};

}  // namespace

TEST_F(LabelTest, GlyphsFollowOffsetsAdvancesAndKerning) {
    auto font = engine::BMFontConfiguration::parse(kFont, "", "gold.fnt");
    ASSERT_NE(font, nullptr);
    // Areas are measured upwards from the bottom of the text: line height 40, less yoffset 4, less
    // height 20, gives y = 16. The x is the pen plus xoffset, so the last '0' lands at 25 + 1 =
    // 26.
    engine::BMFontLayout layout = engine::layoutBMFontText(*font, "01 0", TextAlignment::LEFT);
    // Pen: '0' at 0, '1' at 12 - 2, ' ' at 19, '0' at 25; line width 37.
    EXPECT_EQ(areas(layout.glyphs),
              (std::vector<Rect>{Rect(1, 16, 10, 20), Rect(10, 16, 8, 20), Rect(26, 16, 10, 20)}));
    EXPECT_EQ(layout.glyphs[1].pixels, Rect(10, 0, 8, 20));
    // The width is where the pen ends, 25 + 12 = 37, and not the right edge of the last drawn
    // glyph, which is 36.
    EXPECT_EQ(layout.contentSize, Size(37, 40));
    EXPECT_TRUE(layout.missing.empty());
}

TEST_F(LabelTest, LinesAreAlignedWithinTheWidestLine) {
    auto font = engine::BMFontConfiguration::parse(kFont, "", "gold.fnt");
    ASSERT_NE(font, nullptr);
    struct Case {
        TextAlignment alignment;
        float shortLineLeft;  // '1' on the second line, widest line "000" is 36 wide, "1" is 9
    };
    // The short line has 36 - 9 = 27 to spare: none of it goes to the left when left aligned, half
    // of it, 13.5, when centred, and all of it when right aligned.
    for (const Case& c :
         {Case{TextAlignment::LEFT, 0}, Case{TextAlignment::CENTER, 13.5f}, Case{TextAlignment::RIGHT, 27}}) {
        engine::BMFontLayout layout = engine::layoutBMFontText(*font, "000\n1", c.alignment);
        // Three glyphs and one more; the line break places none.
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_EQ(layout.contentSize, Size(36, 80));
        EXPECT_FLOAT_EQ(layout.glyphs[0].area.origin.x, 1);            // first line fills the width
        EXPECT_FLOAT_EQ(layout.glyphs[0].area.origin.y, 80 - 4 - 20);  // top line
        EXPECT_FLOAT_EQ(layout.glyphs[3].area.origin.x, c.shortLineLeft);
        EXPECT_FLOAT_EQ(layout.glyphs[3].area.origin.y, 40 - 4 - 20);  // one line lower
    }
}

TEST_F(LabelTest, BMFontLabelDrawsOneQuadPerVisibleGlyphCentredOnItsPosition) {
    LabelBMFont* label = LabelBMFont::create("01 0", "fonts/gold_big.fnt");
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getContentSize(), Size(37, 40));
    label->setPosition(100, 50);

    engine::NullRenderer renderer;
    renderer.beginFrame();
    label->visit(renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
    ASSERT_EQ(renderer.lastFrame().size(), 1u);
    EXPECT_EQ(renderer.lastFrame()[0].quadCount, 3u);  // the space draws nothing
    EXPECT_EQ(renderer.lastFrame()[0].texture->getPath(), res.root() + "/fonts/gold_page.png");
    const auto& first = renderer.lastFrameQuads()[0];
    // The label is centred on x = 100, so its left edge is at 81.5 and the offset of 1 puts the
    // first quad at 82.5. Vertically, 50 - 20 + 16 gives 46.
    EXPECT_FLOAT_EQ(first.bl.x, 100 - 37 / 2.0f + 1);
    EXPECT_FLOAT_EQ(first.bl.y, 50 - 20 + 16);

    label->setString("1");
    EXPECT_EQ(label->getContentSize(), Size(9, 40));
    label->setString("");
    // Empty text in a sound font still has the height of one line.
    EXPECT_EQ(label->getContentSize(), Size(0, 40));
    renderer.beginFrame();
    label->visit(renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
    // With no glyphs there is no draw entry at all, not one with zero quads.
    EXPECT_TRUE(renderer.lastFrame().empty());
}

TEST_F(LabelTest, MissingGlyphsAreSkippedAndReportedOncePerCharacter) {
    LabelBMFont* label = LabelBMFont::create("", "fonts/gold_big.fnt");
    LogCapture logs;
    label->setString("0A0");
    EXPECT_EQ(label->getGlyphs().size(), 2u);
    // The missing 'A' takes up no room: two zeros of advance 12 make 24.
    EXPECT_EQ(label->getContentSize(), Size(24, 40));
    label->setString("A1");
    label->setString("0A");
    // 'A' occurs in all three strings but is logged once, so the label has to remember what it has
    // reported between calls to setString.
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(LabelTest, BrokenFontGivesAnEmptyLabelThatDrawsNothing) {
    // The first 150 characters end inside the first char line, after three chars have been
    // announced.
    res.write("fonts/cut.fnt", std::string(kFont).substr(0, 150));
    for (const char* font : {"fonts/none.fnt", "fonts/cut.fnt"}) {
        LogCapture logs;
        LabelBMFont* label = LabelBMFont::create("10", font);
        ASSERT_NE(label, nullptr) << font;
        EXPECT_FALSE(logs.lines().empty()) << font;
        // Without a usable font even the line height is gone, unlike empty text in a sound font.
        EXPECT_EQ(label->getContentSize(), Size::ZERO) << font;
        label->setString("0");
        EXPECT_TRUE(label->getGlyphs().empty()) << font;
        // The text is kept although nothing can be drawn from it.
        EXPECT_EQ(label->getString(), "0");
    }
}

TEST_F(LabelTest, AtlasLabelCutsGlyphsFromTheCharMapByCode) {
    // The item is the character code less that of the first character: '/' is 47 - 43 = 4. With
    // three columns, item 4 is column 1 of row 1, which is cut at x = 4, y = 5.
    LabelAtlas* label = LabelAtlas::create("+/0", "020.png", 4, 5, '+');
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getContentSize(), Size(12, 5));
    ASSERT_EQ(label->getGlyphs().size(), 3u);
    // '+' is item 0, '/' item 4 (second row, second column), '0' item 5.
    EXPECT_EQ(label->getGlyphs()[0].pixels, Rect(0, 0, 4, 5));
    EXPECT_EQ(label->getGlyphs()[1].pixels, Rect(4, 5, 4, 5));
    EXPECT_EQ(label->getGlyphs()[2].pixels, Rect(8, 5, 4, 5));
    EXPECT_EQ(label->getGlyphs()[2].area, Rect(8, 0, 4, 5));

    LogCapture logs;
    label->setString("0*9");  // '*' is before '+', '9' past the six items
    // Characters without an item keep their cell, so three characters of width 4 still make 12. A
    // bitmap font label gives them no width.
    EXPECT_EQ(label->getContentSize(), Size(12, 5));
    ASSERT_EQ(label->getGlyphs().size(), 1u);
    // One line for each of the two characters that have no item.
    EXPECT_EQ(logs.lines().size(), 2u);

    engine::NullRenderer renderer;
    renderer.beginFrame();
    label->visit(renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
    ASSERT_EQ(renderer.lastFrame().size(), 1u);
    EXPECT_EQ(renderer.lastFrame()[0].quadCount, 1u);
}

TEST_F(LabelTest, AtlasLabelWithoutCharMapIsEmpty) {
    LogCapture logs;
    LabelAtlas* missing = LabelAtlas::create("12", "nomap.png", 4, 5, '+');
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    // The image exists this time, but an item width of 0 leaves no grid to cut glyphs from.
    // Together with the missing image above that makes two log lines.
    LabelAtlas* zero = LabelAtlas::create("12", "020.png", 0, 5, '+');
    EXPECT_EQ(zero->getContentSize(), Size::ZERO);
    EXPECT_EQ(logs.lines().size(), 2u);
}
