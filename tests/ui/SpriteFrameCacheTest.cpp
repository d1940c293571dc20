/*
 * Checks how frame lists become named frames in a shared cache, and when the sheet behind them is
 * decoded. The tests build plist text in memory, write it with a generated picture into a
 * temporary resources folder, load it through addSpriteFramesWithFile and look the frames up by
 * name. The earlier tests cover parsing, which list owns a name, and the rejection of a broken
 * list as a whole. The later ones follow a sheet from registration, where it merely waits, to the
 * sprite, skin, armature or pixel request that gets it decoded. The caches outlive a test, so the
 * fixture empties them, and the exact frame counts depend on that.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "platform/TempResources.h"
#include "ui/UiFixtures.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;
using testsupport::LogCapture;
using testsupport::TempResources;

namespace {

// Builds one key and dictionary pair for the "frames" dictionary. The geometry strings go in
// unchecked, which lets the broken-list test pass malformed ones such as "{{0,0},{4}}". The name
// is not XML-escaped, so it must not contain markup characters.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                       const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + sourceSize + "</string></dict>";
}

// Wraps joined entries into a complete list. The texture name matters when the caller gives no
// picture of its own. The size in the metadata is fixed at 64 by 32 even for tests with larger
// sheets, so it must not be relied on as the picture's real size.
std::string frameList(const std::string& frames, const std::string& texture = "sheet.png", int format = 2) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture +
           "</string><key>size</key><string>{64,32}</string></dict></dict></plist>\n";
}

// One plain, one rotated and one trimmed frame, all inside the 64 x 32 sheet. The rotated one is
// listed as 30 x 10 but takes up 10 x 30 on the sheet, from (20, 0) to (30, 30). The space in
// "{{40, 10}" is there so that number parsing has to accept it.
const std::string kFrames = frameEntry("fruit_apple.png", "{{0,0},{20,30}}", false, "{0,0}", "{20,30}") +
                            frameEntry("fruit_mango.png", "{{20,0},{30,10}}", true, "{0,0}", "{30,10}") +
                            frameEntry("trimmed.png", "{{40, 10},{8,6}}", false, "{2,-1}", "{12,10}");

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // The default list names this sheet, so its size is the limit that the frame rectangles are
    // checked against.
    void SetUp() override { res.write("Scenes/sheet.png", testsupport::solidPng(64, 32)); }
    void TearDown() override {
        // All three are singletons. Frames left behind would upset the exact counts that other
        // tests expect.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->clear();
    }
    TempResources res;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, ReadsRectanglesRotationOffsetsAndSourceSizes) {
    res.write("Scenes/fruit0.plist", frameList(kFrames));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    LogCapture logs;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Scenes/fruit0.plist", "Scenes/sheet.png"));
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);

    SpriteFrame* apple = cache->getSpriteFrameByName("fruit_apple.png");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->getRect(), engine::Rect(0, 0, 20, 30));
    EXPECT_FALSE(apple->isRotated());
    EXPECT_EQ(apple->getTexture()->getPath(), res.root() + "/Scenes/sheet.png");

    SpriteFrame* mango = cache->getSpriteFrameByName("fruit_mango.png");
    ASSERT_NE(mango, nullptr);
    EXPECT_TRUE(mango->isRotated());
    // The rectangle keeps the width and height written in the list; rotation is reported by the
    // flag alone and does not swap them.
    EXPECT_EQ(mango->getRect(), engine::Rect(20, 0, 30, 10));
    // Compares pointers: frames of one list share a single texture object.
    EXPECT_EQ(mango->getTexture(), apple->getTexture());

    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The trimmed frame is 8 x 6 on the sheet, while its offset and its 12 x 10 source size
    // describe the picture before trimming.
    EXPECT_EQ(trimmed->getOffset(), engine::Vec2(2, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), engine::Size(12, 10));

    // An unknown name gives null, which callers have to check for.
    EXPECT_EQ(cache->getSpriteFrameByName("fruit_grape.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FindsThePictureFromTheListWhenNoneIsGiven) {
    res.write("Scenes/fruit0.plist", frameList(kFrames, "sheet.png"));
    // With no picture argument, the name in the metadata is resolved beside the list: "sheet.png"
    // in Scenes/fruit0.plist becomes Scenes/sheet.png.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Scenes/fruit0.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("fruit_apple.png")->getTexture()->getPath(),
              res.root() + "/Scenes/sheet.png");
}

// Both lists use the same sheet.png, so the frames to forget have to be told apart by their list
// and not by their texture.
TEST_F(SpriteFrameCacheTest, RemovingAListForgetsOnlyItsFrames) {
    res.write("Scenes/a.plist", frameList(frameEntry("a.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}")));
    res.write("Scenes/b.plist", frameList(frameEntry("b.png", "{{4,0},{4,4}}", false, "{0,0}", "{4,4}")));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Scenes/a.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Scenes/b.plist"));
    cache->removeSpriteFramesFromFile("Scenes/a.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("b.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ANameDefinedByTwoListsBelongsToTheLaterOne) {
    res.write("Scenes/a.plist", frameList(frameEntry("shared.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
                                          frameEntry("a.png", "{{0,0},{2,2}}", false, "{0,0}", "{2,2}")));
    res.write("Scenes/b.plist", frameList(frameEntry("shared.png", "{{8,0},{6,6}}", false, "{0,0}", "{6,6}")));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Scenes/a.plist"));
    // Capture starts after the first list has loaded, so the single expected line belongs to the
    // clash over "shared.png".
    LogCapture logs;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Scenes/b.plist"));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(cache->getSpriteFrameByName("shared.png")->getRect(), engine::Rect(8, 0, 6, 6));
    // Unloading the first list keeps the name the second one now owns.
    cache->removeSpriteFramesFromFile("Scenes/a.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    ASSERT_NE(cache->getSpriteFrameByName("shared.png"), nullptr);
    // Removing the second list must take the shared name with it, otherwise a frame that no loaded
    // list owns would stay in the cache.
    cache->removeSpriteFramesFromFile("Scenes/b.plist");
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, BrokenListsAddNothingAndLogWhy) {
    const std::string good = frameList(kFrames);
    // A valid entry placed ahead of the bad one in many cases. A loader that added frames as it
    // read them would leave this one behind and give a count of 1, so the expected 0 shows that a
    // list is taken whole or not at all.
    const std::string oneFrame = frameEntry("x.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}");
    struct Case {
        const char* what;
        std::string text;
    };
    // Two rows depend on arithmetic against the 64 x 32 sheet. The frame at x 60 with width 8 ends
    // at 68, past 64. The rotated 40 x 4 frame takes up 4 x 40, past the height of 32, although it
    // would fit unrotated.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() * 2 / 3)},
        {"no frames dictionary", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames is an array", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"root is an array", "<plist><array/></plist>"},
        {"bad rectangle", frameList(oneFrame + frameEntry("y.png", "{{0,0},{4}}", false, "{0,0}", "{4,4}"))},
        {"rectangle is a number",
         frameList(oneFrame + "<key>y.png</key><dict><key>frame</key><integer>4</integer></dict>")},
        {"frame without rectangle", frameList(oneFrame + "<key>y.png</key><dict><key>rotated</key><false/></dict>")},
        {"frame is not a dictionary", frameList(oneFrame + "<key>y.png</key><string>{{0,0},{4,4}}</string>")},
        {"bad offset", frameList(oneFrame + frameEntry("y.png", "{{0,0},{4,4}}", false, "{a,0}", "{4,4}"))},
        {"negative size", frameList(oneFrame + frameEntry("y.png", "{{0,0},{-4,4}}", false, "{0,0}", "{4,4}"))},
        {"outside the picture", frameList(oneFrame + frameEntry("y.png", "{{60,0},{8,8}}", false, "{0,0}", "{8,8}"))},
        {"rotated frame outside the picture",
         frameList(oneFrame + frameEntry("y.png", "{{0,0},{40,4}}", true, "{0,0}", "{40,4}"))},
        {"picture missing", frameList(oneFrame, "nothere.png")},
        {"unsupported format", frameList(oneFrame, "sheet.png", 7)},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        res.write("Scenes/broken.plist", c.text);
        // Created anew for each case, so a message from an earlier case cannot satisfy the check
        // for this one.
        LogCapture logs;
        EXPECT_FALSE(cache->addSpriteFramesWithFile("Scenes/broken.plist")) << c.what;
        EXPECT_FALSE(logs.lines().empty()) << c.what;
        EXPECT_EQ(cache->getSpriteFrameCount(), 0u) << c.what;
    }
    LogCapture logs;
    // The picture named here exists, so the missing list is the only thing to report, and it is
    // reported once.
    EXPECT_FALSE(cache->addSpriteFramesWithFile("Scenes/none.plist", "Scenes/sheet.png"));
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, PictureNamedByTheListMayNotLeaveTheResources) {
    // A real picture just outside the resources root, which the list names.
    res.write("outside.png", testsupport::solidPng(64, 32));
    // From inner/Scenes the two steps up lead to res.root(), where outside.png really exists. The
    // refusal therefore cannot be put down to a missing file.
    res.write("inner/Scenes/list.plist",
              frameList(frameEntry("x.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}"), "../../outside.png"));
    engine::FileUtils::getInstance()->setResourcesRoot(res.root() + "/inner");
    LogCapture logs;
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Scenes/list.plist"));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    // No texture was registered either, so the refusal leaves nothing of the outside picture in
    // the cache.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
    // The checks above are EXPECTs, which do not return early, so the root is put back even when
    // one of them fails.
    engine::FileUtils::getInstance()->setResourcesRoot(res.root());
}

TEST_F(SpriteFrameCacheTest, ASheetDecodesOnlyOnceSomethingShowsOneOfItsFrames) {
    // Noise does not compress: both sheets are large enough to decode on a
    // worker, which must not start merely because the lists were registered.
    auto noise = [](int x, int y) {
        // Unsigned multiplication wraps by definition, so the same pixel gives the same colour
        // each time. The check at the end calls this function again to learn the expected bytes.
        uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
        return testsupport::Rgba{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16),
                                 255};
    };
    const std::vector<uint8_t> png = testsupport::encodeImage(256, 256, noise);
    // Guards the premise of the test: a smaller file would fall below the size for background
    // decoding and the test would no longer cover that path.
    ASSERT_GE(png.size(), engine::Texture2D::kBackgroundDecodeBytes);
    res.write("Scenes/shown.png", png);
    res.write("Scenes/unseen.png", png);
    res.write("Scenes/shown.plist", frameList(frameEntry("shown_a.png", "{{0,0},{20,30}}", false, "{0,0}", "{20,30}") +
                                                  frameEntry("shown_b.png", "{{20,0},{8,8}}", false, "{0,0}", "{8,8}"),
                                              "shown.png"));
    res.write("Scenes/unseen.plist",
              frameList(frameEntry("unseen_a.png", "{{0,0},{20,30}}", false, "{0,0}", "{20,30}"), "unseen.png"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Scenes/shown.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Scenes/unseen.plist"));
    // Fetched through shown_a, while the sprite below uses shown_b. The waiting state belongs to
    // the sheet, so showing either frame ends it for both.
    engine::Texture2D* shown = cache->getSpriteFrameByName("shown_a.png")->getTexture();
    engine::Texture2D* unseen = cache->getSpriteFrameByName("unseen_a.png")->getTexture();
    EXPECT_TRUE(shown->isWaitingForUse());
    EXPECT_TRUE(unseen->isWaitingForUse());

    // No file has this name, so the sprite has to come from the registered frame.
    ASSERT_NE(engine::Sprite::create("shown_b.png"), nullptr);
    EXPECT_FALSE(shown->isWaitingForUse());
    EXPECT_TRUE(unseen->isWaitingForUse());
    // A new GL context re-decodes what was drawn, not what never was.
    engine::TextureCache::getInstance()->reloadAllTextures();
    EXPECT_TRUE(unseen->isWaitingForUse());
    // An armature skin takes its sheet the same way.
    ASSERT_NE(engine::Skin::createWithSpriteFrameName("unseen_a.png"), nullptr);
    EXPECT_FALSE(unseen->isWaitingForUse());

    // Either way the pixels are the file's, premultiplied (opaque here).
    for (engine::Texture2D* texture : {shown, unseen}) {
        const std::vector<uint8_t>& pixels = texture->getPixels();
        ASSERT_EQ(pixels.size(), 256u * 256u * 4u);
        const testsupport::Rgba expected = noise(31, 77);
        // Rows are 256 pixels wide with 4 bytes per pixel, so (31, 77) starts at (77 * 256 + 31) *
        // 4 = 78972. Unequal coordinates also expose swapped axes.
        const size_t at = (77u * 256u + 31u) * 4u;
        EXPECT_EQ(pixels[at], expected.r);
        EXPECT_EQ(pixels[at + 1], expected.g);
        EXPECT_EQ(pixels[at + 2], expected.b);
    }
}

TEST_F(SpriteFrameCacheTest, PreparingAnArmatureStartsDecodingTheSheetsOfItsDisplaysAndChildArmatures) {
    // "other" is the control: it is registered like the rest, but no armature refers to it.
    for (const char* sheet : {"hud", "card", "other"}) {
        res.write(std::string("Scenes/") + sheet + ".png", testsupport::solidPng(64, 32));
        res.write(std::string("Scenes/") + sheet + ".plist",
                  frameList(frameEntry(std::string(sheet) + "_a.png", "{{0,0},{20,30}}", false, "{0,0}", "{20,30}"),
                            std::string(sheet) + ".png"));
        ASSERT_TRUE(
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("Scenes/") + sheet + ".plist"));
    }
    auto bone = [](const char* name, engine::DisplayType type, const char* display) {
        engine::BoneData data;
        data.name = name;
        data.displays.push_back({type, display});
        return data;
    };
    // "screen" shows a frame of "hud" and holds "child", which shows a frame
    // of "card" and holds "screen" again (a loop must end).
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureData(
        {"screen",
         {bone("hud", engine::DisplayType::Image, "hud_a.png"), bone("holder", engine::DisplayType::Armature, "child")},
         {}});
    // The "missing" bone names a picture that is neither a registered frame nor a file written
    // here, so the walk has to get past a display it cannot resolve.
    armatures->addArmatureData(
        {"child",
         {bone("card", engine::DisplayType::Image, "card_a.png"), bone("back", engine::DisplayType::Armature, "screen"),
          bone("missing", engine::DisplayType::Image, "btns/nowhere.png")},
         {}});
    auto sheetOf = [](const char* frame) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)->getTexture();
    };

    // An unknown armature name must be harmless; the real request follows it.
    armatures->startDecodingTexturesOf("nobody");
    armatures->startDecodingTexturesOf("screen");
    EXPECT_FALSE(sheetOf("hud_a.png")->isWaitingForUse());
    // This sheet is reachable only through the child armature, so it shows that the walk goes
    // below the first level.
    EXPECT_FALSE(sheetOf("card_a.png")->isWaitingForUse());
    EXPECT_TRUE(sheetOf("other_a.png")->isWaitingForUse());
    EXPECT_EQ(sheetOf("card_a.png")->getPixels().size(), 64u * 32u * 4u);
    // The fixture does not empty the armature manager, so the test removes its own entries.
    armatures->removeAll();
}

TEST_F(SpriteFrameCacheTest, ASheetNeverTakenStillDrawsWhenAskedForItsPixels) {
    // A renderer may ask for pixels nobody announced (a frame drawn through a
    // texture pointer alone): the decode then simply happens there.
    auto stripes = [](int x, int y) {
        // The casts keep the low 8 bits. Red depends differently on x and y: (9, 5) gives 68 but
        // (5, 9) gives 44, so a transposed picture would be noticed.
        return testsupport::Rgba{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3), 40, 255};
    };
    res.write("Scenes/wide.png", testsupport::encodeImage(512, 128, stripes));
    res.write("Scenes/wide.plist",
              frameList(frameEntry("wide_a.png", "{{0,0},{20,30}}", false, "{0,0}", "{20,30}"), "wide.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Scenes/wide.plist"));
    engine::Texture2D* wide = SpriteFrameCache::getInstance()->getSpriteFrameByName("wide_a.png")->getTexture();
    // Without this the test would prove nothing, since the pixels might already have been decoded
    // before they were asked for.
    ASSERT_TRUE(wide->isWaitingForUse());
    const std::vector<uint8_t>& pixels = wide->getPixels();
    ASSERT_EQ(pixels.size(), 512u * 128u * 4u);
    // Column 9 of row 5, whose red byte is at (5 * 512 + 9) * 4 = 10276.
    EXPECT_EQ(pixels[(5u * 512u + 9u) * 4u], static_cast<uint8_t>(9 * 7 + 5));
    EXPECT_TRUE(wide->isDecoded());
}

TEST_F(SpriteFrameCacheTest, ASheetWhoseFileVanishedBeforeItsFirstUseShowsTransparent) {
    // Registration keeps only the sheet's size; the file is read again when
    // a sprite first needs it.
    res.write("Scenes/late.png", testsupport::solidPng(300, 200, testsupport::Rgba{200, 10, 10, 255}));
    res.write("Scenes/late.plist",
              frameList(frameEntry("late_a.png", "{{0,0},{20,30}}", false, "{0,0}", "{20,30}"), "late.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Scenes/late.plist"));
    // Asserted, because a file that stayed in place would decode normally and the case would not
    // be tested.
    ASSERT_EQ(std::remove(engine::FileUtils::getInstance()->fullPathForFilename("Scenes/late.png").c_str()), 0);
    // Starts after registration, so whatever it catches comes from the first use of the sheet.
    LogCapture logs;
    engine::Sprite* sprite = engine::Sprite::create("late_a.png");
    ASSERT_NE(sprite, nullptr);
    // 300 * 200 * 4 = 240000 zero bytes. The buffer keeps the size learned at registration, so
    // code that indexes by that size stays in range although the file is gone.
    EXPECT_EQ(sprite->getTexture()->getPixels(), std::vector<uint8_t>(300u * 200u * 4u, 0));
    EXPECT_FALSE(logs.lines().empty());
}
