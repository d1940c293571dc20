/*
 * Draws sprites from a tiny sheet whose picture has a distinct colour in each pixel, then checks
 * size, placement, orientation and colour. The fixture writes the sheet and its plist to temporary
 * resources, loads the frames into the shared cache and empties the caches after each test.
 * Orientation needs no GPU: shownPicture takes the quad a sprite would draw, texelAt looks up the
 * texel under each pixel centre, and the result is compared with expectedPicture. The drawing
 * tests go through NullRenderer, whose records are read after endFrame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "platform/TempResources.h"
#include "ui/UiFixtures.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::V3F_C4B_T2F_Quad;
using engine::Vec2;
using testsupport::LogCapture;
using testsupport::Rgba;

namespace {

// An upright 3x2 picture with a different colour in every pixel.
constexpr int kPicW = 3;
constexpr int kPicH = 2;
// Red gives the column (40, 100, 160) and green the row (50, 150), so a turned, mirrored or
// shifted picture can't match by chance. A wider picture would wrap the byte: x = 4 gives 280.
Rgba pictureAt(int x, int y) {
    return Rgba{static_cast<uint8_t>(40 + 60 * x), static_cast<uint8_t>(50 + 100 * y), 7, 255};
}

// Sheet 8x4: the picture upright at (0,0), and turned 90 degrees clockwise
// at (4,0), where it covers 2 x 3 pixels.
Rgba sheetAt(int x, int y) {
    if (x < kPicW && y < kPicH) return pictureAt(x, y);
    // Width and height change places in these bounds because the picture lies on its side.
    if (x >= 4 && x < 4 + kPicH && y < kPicW) {
        // Clockwise: sheet column c, row r shows picture (r, kPicH - 1 - c).
        int c = x - 4, r = y;
        // Sheet pixel (4,0) has c = 0 and r = 0 and shows picture (0,1), the bottom-left pixel.
        // Sheet pixel (5,0) shows picture (0,0), so the top-left corner has moved to the top
        // right.
        return pictureAt(r, kPicH - 1 - c);
    }
    // Picture pixels have at least 40 in red, so a lookup that strays onto this black filler shows
    // up as a mismatch.
    return Rgba{0, 0, 0, 255};
}

// The texel a quad shows at node point p, following the quad's corners.
Rgba texelAt(const Texture2D& texture, const V3F_C4B_T2F_Quad& q, float s, float t) {
    // Starts at bl and moves along the bottom edge by s and the left edge by t. Both terms are
    // needed for u and v, since in a turned frame u changes with t and v with s.
    float u = q.bl.u + (q.br.u - q.bl.u) * s + (q.tl.u - q.bl.u) * t;
    float v = q.bl.v + (q.br.v - q.bl.v) * s + (q.tl.v - q.bl.v) * t;
    int x = static_cast<int>(std::floor(u * static_cast<float>(texture.getPixelsWide())));
    int y = static_cast<int>(std::floor(v * static_cast<float>(texture.getPixelsHigh())));
    // There is no bounds check: s and t must lie strictly between 0 and 1, and the texture must
    // hold four bytes per pixel.
    const uint8_t* p = &texture.getPixels()[(static_cast<size_t>(y) * static_cast<size_t>(texture.getPixelsWide()) +
                                             static_cast<size_t>(x)) *
                                            4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

// Reads back what the sprite shows, pixel by pixel, rows from the top.
std::vector<std::vector<std::pair<int, int>>> shownPicture(const Sprite& sprite) {
    V3F_C4B_T2F_Quad quad = sprite.makeQuad(AffineTransform::IDENTITY);
    std::vector<std::vector<std::pair<int, int>>> rows;
    for (int j = 0; j < kPicH; ++j) {
        rows.emplace_back();
        for (int i = 0; i < kPicW; ++i) {
            // Samples pixel centres: s is 1/6, 1/2, 5/6 and t is 3/4, 1/4. On a pixel's edge,
            // rounding before the floor in texelAt could pick the neighbour.
            float s = (static_cast<float>(i) + 0.5f) / kPicW;
            float t = 1.0f - (static_cast<float>(j) + 0.5f) / kPicH;  // t runs up
            Rgba c = texelAt(*sprite.getTexture(), quad, s, t);
            // Blue and alpha are the same across the picture, so red and green are enough to
            // identify a pixel.
            rows.back().push_back({c.r, c.g});
        }
    }
    return rows;
}

std::vector<std::vector<std::pair<int, int>>> expectedPicture(bool mirrored) {
    std::vector<std::vector<std::pair<int, int>>> rows;
    for (int j = 0; j < kPicH; ++j) {
        rows.emplace_back();
        for (int i = 0; i < kPicW; ++i) {
            // Mirrored rows read columns 2, 1, 0; the order of the rows stays the same.
            Rgba c = pictureAt(mirrored ? kPicW - 1 - i : i, j);
            rows.back().push_back({c.r, c.g});
        }
    }
    return rows;
}

// The rect carries the picture's upright width and height even when rotated is true: "turned.png"
// says {3,2} although it covers 2x3 on the sheet. The strings go into the XML unescaped, so they
// must not contain & or <.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                       const std::string& size) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + size + "</string></dict>";
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        res.write("Scenes/sheet.png", testsupport::encodeImage(8, 4, sheetAt));
        res.write("Scenes/sheet.plist",
                  "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
                      frameEntry("upright.png", "{{0,0},{3,2}}", false, "{0,0}", "{3,2}") +
                      frameEntry("turned.png", "{{4,0},{3,2}}", true, "{0,0}", "{3,2}") +
                      frameEntry("trimmed.png", "{{0,0},{3,2}}", false, "{2,-1}", "{9,6}") +
                      frameEntry("popup_bg.png", "{{0,0},{8,4}}", false, "{0,0}", "{8,4}") +
                      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can look up
        // these frames by name without checking the load again.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Scenes/sheet.plist", "Scenes/sheet.png"));
    }
    // The caches and the pool are reached through getInstance and outlive the fixture; without
    // this, frames and textures of one test would still be found by the next.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // GoogleTest builds a new fixture object for each test, so each starts with its own
    // TempResources.
    testsupport::TempResources res;
};

}  // namespace

TEST_F(SpriteTest, ShowsUprightTurnedAndMirroredFramesTheRightWayUp) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    Sprite* upright = Sprite::createWithSpriteFrameName("upright.png");
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    EXPECT_EQ(upright->getContentSize(), Size(kPicW, kPicH));
    // The turned frame reports its upright size, 3x2, not the 2x3 it takes up on the sheet.
    EXPECT_EQ(turned->getContentSize(), Size(kPicW, kPicH));
    EXPECT_EQ(shownPicture(*upright), expectedPicture(false));
    EXPECT_EQ(shownPicture(*turned), expectedPicture(false));

    // The picture's x axis runs down the sheet in the turned frame, so mirroring has to exchange
    // texture coordinates along v there, but along u in the upright one.
    for (SpriteFrame* frame :
         {frames->getSpriteFrameByName("upright.png"), frames->getSpriteFrameByName("turned.png")}) {
        Sprite* mirrored = Sprite::createWithSpriteFrame(frame);
        mirrored->setFlipX(true);
        EXPECT_EQ(shownPicture(*mirrored), expectedPicture(true)) << (frame->isRotated() ? "turned" : "upright");
    }
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedBox) {
    Sprite* sprite = Sprite::create("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(9, 6));
    // Centred in 9x6 the 3x2 picture starts at (3, 2); the offset moves it by (2, -1).
    V3F_C4B_T2F_Quad quad = sprite->makeQuad(AffineTransform::IDENTITY);
    EXPECT_FLOAT_EQ(quad.bl.x, 5);
    EXPECT_FLOAT_EQ(quad.bl.y, 1);
    EXPECT_FLOAT_EQ(quad.tr.x, 8);
    EXPECT_FLOAT_EQ(quad.tr.y, 3);
    // Mirroring also negates the horizontal offset: 3 - 2 = 1. The corner bl stays on the left of
    // the quad; the right edge would be at 4.
    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(sprite->makeQuad(AffineTransform::IDENTITY).bl.x, 1);
}

// Sizes tell the sources apart: the popup_bg.png file is 5x5, the frame of that name 8x4.
TEST_F(SpriteTest, NamesAreSpriteFramesFirstThenFiles) {
    // A file of the same name as a frame must not win.
    res.write("popup_bg.png", testsupport::solidPng(5, 5));
    res.write("btns/btn_main_return.png", testsupport::solidPng(6, 3));

    Sprite* fromFrame = Sprite::create("popup_bg.png");
    EXPECT_EQ(fromFrame->getContentSize(), Size(8, 4));
    EXPECT_EQ(fromFrame->getTexture()->getPath(), res.root() + "/Scenes/sheet.png");
    EXPECT_EQ(fromFrame->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("popup_bg.png"));

    Sprite* fromFile = Sprite::create("btns/btn_main_return.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(6, 3));
    EXPECT_EQ(fromFile->getTexture()->getPath(), res.root() + "/btns/btn_main_return.png");
    EXPECT_EQ(fromFile->getTextureRect(), Rect(0, 0, 6, 3));
    // A picture once loaded comes from the texture cache, not from the disk.
    std::filesystem::remove(res.root() + "/btns/btn_main_return.png");
    // With the file gone, getting the same texture pointer back proves that the second create did
    // not read the disk.
    EXPECT_EQ(Sprite::create("btns/btn_main_return.png")->getTexture(), fromFile->getTexture());

    LogCapture logs;
    Sprite* missing = Sprite::create("btns/none.png");
    // A missing picture still yields a sprite, with one log line, no texture and zero size. The
    // check is fatal because the lines below dereference the pointer.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    // Visiting a sprite without a texture must be harmless and record no draw.
    engine::NullRenderer renderer;
    renderer.beginFrame();
    missing->visit(renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
    EXPECT_TRUE(renderer.lastFrame().empty());
}

TEST_F(SpriteTest, DrawsOneQuadAroundItsAnchorWithPremultipliedDisplayedColour) {
    Sprite* parent = Sprite::create("popup_bg.png");
    Sprite* sprite = Sprite::create("upright.png");
    parent->addChild(sprite);
    sprite->setPosition(100, 200);
    // The parent is 8x4 with its anchor in the middle, so (4, 2) puts its corner at the origin and
    // the child's position equals its world position.
    parent->setPosition(4, 2);  // parent's bottom-left corner at the world origin
    parent->setOpacity(128);
    sprite->setOpacity(128);
    sprite->setColor(engine::Color3B{255, 0, 0});

    engine::NullRenderer renderer;
    renderer.beginFrame();
    parent->visit(renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
    // The parent draws before its child, so record 0 is the parent's and record 1 the sprite's.
    ASSERT_EQ(renderer.lastFrame().size(), 2u);
    const auto& record = renderer.lastFrame()[1];
    EXPECT_EQ(record.node, sprite);
    EXPECT_EQ(record.texture, sprite->getTexture());
    EXPECT_EQ(record.quadCount, 1u);
    EXPECT_EQ(record.blend, engine::BlendFunc::ALPHA_PREMULTIPLIED);
    const V3F_C4B_T2F_Quad& quad = renderer.lastFrameQuads()[record.firstQuad];
    EXPECT_FLOAT_EQ(quad.bl.x, 100 - kPicW / 2.0f);
    EXPECT_FLOAT_EQ(quad.bl.y, 200 - kPicH / 2.0f);
    EXPECT_FLOAT_EQ(quad.tr.x, 100 + kPicW / 2.0f);
    // Opacity multiplies down the tree: 128 * 128 / 255 is about 64, and the tolerance of 1 allows
    // for rounding. The colour check uses the value read back, so it holds whichever way that
    // rounding went: full red premultiplied by it equals it.
    const uint8_t displayed = sprite->getDisplayedOpacity();
    EXPECT_NEAR(displayed, 64, 1);
    EXPECT_EQ(quad.tl.color, (engine::Color4B{displayed, 0, 0, displayed}));
}

TEST_F(SpriteTest, SwitchingFramesChangesPictureAndSize) {
    Sprite* sprite = Sprite::create("upright.png");
    sprite->setDisplayFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(9, 6));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png")));
    // Capturing starts after the successful switch, so the one line counted belongs to the unknown
    // name, which must leave the current frame in place.
    LogCapture logs;
    sprite->setSpriteFrame(std::string("no_such_frame.png"));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(sprite->getContentSize(), Size(9, 6));  // unchanged
}
