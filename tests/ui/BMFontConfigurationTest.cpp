/*
 * Checks the bitmap font reader against a small sound font of three glyphs held as text. The sound
 * text is parsed whole, then without its kerning, and then serves as the base for a table of
 * broken variants that must give null and one log line. The last test goes through load, which
 * reads from the resources root and keeps a cache for the whole process, so it purges that cache
 * before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/BMFontConfiguration.h"
#include "platform/TempResources.h"

using engine::BMFontConfiguration;
using testsupport::LogCapture;

namespace {

// Uses CRLF line ends, runs of several spaces and a quoted file name with a space in it, so the
// tests cover these as well as the numbers.
const char* const kFont =
    "info face=\"Gold Big\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=40 base=32 scaleW=64 scaleH=32 pages=1 packed=0\r\n"
    "page id=0 file=\"gold big_0.png\"\r\n"
    "chars count=3\r\n"
    "char id=48   x=0  y=0  width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15\r\n"
    "char id=49   x=10 y=0  width=8  height=20 xoffset=0 yoffset=4 xadvance=9  page=0 chnl=15\r\n"
    "char id=32   x=0  y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=48 second=49 amount=-2\r\n";

// Changes the first match only. If from is not found the text comes back unchanged, and a broken
// case built from it fails, because the sound font parses.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

TEST(BMFontConfiguration, ParsesMetricsGlyphsPagesAndKerning) {
    LogCapture logs;
    auto font = BMFontConfiguration::parse(kFont, "fonts/", "gold_big.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(font->getLineHeight(), 40);
    EXPECT_EQ(font->getBase(), 32);
    EXPECT_EQ(font->getScaleW(), 64);
    EXPECT_EQ(font->getScaleH(), 32);
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    EXPECT_EQ(font->getPageFiles()[0], "fonts/gold big_0.png");  // quoted names keep their spaces
    EXPECT_EQ(font->getGlyphCount(), 3u);
    const engine::BMFontGlyph* one = font->findGlyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->x, 10);
    EXPECT_EQ(one->width, 8);
    EXPECT_EQ(one->yOffset, 4);
    EXPECT_EQ(one->xAdvance, 9);
    EXPECT_EQ(font->findGlyph('A'), nullptr);
    // Kerning belongs to an ordered pair: 48 then 49 gives -2, while the reverse order has no
    // entry and gives 0.
    EXPECT_EQ(font->getKerning('0', '1'), -2);
    EXPECT_EQ(font->getKerning('1', '0'), 0);
}

TEST(BMFontConfiguration, KerningIsOptional) {
    // The cut at "kernings" drops both the count line and the pair after it.
    std::string noKerning = std::string(kFont).substr(0, std::string(kFont).find("kernings"));
    auto font = BMFontConfiguration::parse(noKerning, "", "plain.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getKerning('0', '1'), 0);
}

TEST(BMFontConfiguration, BrokenFilesGiveNullAndALogLine) {
    const std::string font = kFont;
    struct Case {
        const char* what;
        // A string and not a char pointer, because the binary case starts with a zero byte.
        std::string text;
    };
    // Apart from the first two, each case alters the sound font in one place. With x=60 the glyph
    // of width 8 would end at 68, past the page width of 64. A cut before id=32 leaves two char
    // lines where three are announced.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"binary junk", std::string("\x00\x01\x02BMF\x03", 7)},
        {"no common line", replaced(font, "common lineHeight=40 base=32 scaleW=64 scaleH=32 pages=1 packed=0", "")},
        {"no page line", replaced(font, "page id=0 file=\"gold big_0.png\"", "")},
        {"page without file", replaced(font, "file=\"gold big_0.png\"", "")},
        {"two pages announced, one given", replaced(font, "pages=1", "pages=2")},
        {"truncated after two chars", font.substr(0, font.find("char id=32"))},
        {"truncated inside a char line", font.substr(0, font.find("xoffset=0 yoffset=4"))},
        {"no chars count", replaced(font, "chars count=3", "")},
        {"non-numeric field", replaced(font, "x=10", "x=ten")},
        {"glyph outside its page", replaced(font, "x=10", "x=60")},
        {"glyph on a missing page", replaced(font, "xadvance=9  page=0", "xadvance=9  page=3")},
        {"negative size", replaced(font, "width=8", "width=-8")},
        {"zero line height", replaced(font, "lineHeight=40", "lineHeight=0")},
        {"unclosed quote", replaced(font, "\"gold big_0.png\"", "\"gold big_0.png")},
        {"page climbing out of the font's folder", replaced(font, "\"gold big_0.png\"", "\"../../secret.png\"")},
        {"page at an absolute path", replaced(font, "\"gold big_0.png\"", "\"/etc/secret.png\"")},
        {"kerning count mismatch", replaced(font, "kernings count=1", "kernings count=4")},
        {"kerning without amount", replaced(font, " amount=-2", "")},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_EQ(BMFontConfiguration::parse(c.text, "", "broken.fnt"), nullptr) << c.what;
        // Stops the test on a wrong count, since the next line reads the first entry.
        ASSERT_EQ(logs.lines().size(), 1u) << c.what;
        EXPECT_NE(logs.lines()[0].find("broken.fnt"), std::string::npos) << c.what;
    }
}

TEST(BMFontConfiguration, LoadsFromTheResourcesRootOnceWithPagesBesideTheFont) {
    testsupport::TempResources res;
    res.write("fonts/gold_big.fnt", kFont);
    BMFontConfiguration::purgeCache();
    auto first = BMFontConfiguration::load("fonts/gold_big.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPageFiles()[0], res.root() + "/fonts/gold big_0.png");
    // The second load must give back the very object of the first, so the font is not parsed
    // again.
    EXPECT_EQ(BMFontConfiguration::load("fonts/gold_big.fnt"), first);

    LogCapture logs;
    EXPECT_EQ(BMFontConfiguration::load("fonts/none.fnt"), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    BMFontConfiguration::purgeCache();
}
