// The game's own resources, read through the same loaders the screens use.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/BMFontConfiguration.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Utf8.h"
#include "platform/TempResources.h"

using engine::FileUtils;
using engine::SpriteFrameCache;
using testsupport::LogCapture;

namespace {

// Works on the real resources folder and on process-wide caches, so it sets the root before a test
// and empties the caches after it.
class ShippedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared state that a test can point at a folder of its own, so it goes back
        // to the default first.
        FileUtils::getInstance()->resetResourcesRoot();
        // A fatal failure in SetUp skips the test body, so a wrong root gives one clear message
        // instead of many missing pictures.
        ASSERT_TRUE(FileUtils::getInstance()->isFileExist("Scenes/fruit0.plist"))
            << "no resources under " << FileUtils::getInstance()->getResourcesRoot();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::BMFontConfiguration::purgeCache();
        // Drained last, so objects still waiting in the pool do not outlast the test.
        engine::AutoreleasePool::getInstance()->clear();
    }
};

// Looked up in All_infoTips.plist. A key added here also adds the characters of its text to those
// that 018.fnt must hold.
const char* const kTipKeys[] = {"game_scene_lian",  "game_scene_fen",  "game_scene_jiang",  "game_scene_left",
                                "game_scene_block", "game_scene_bomb", "game_scene_paint1", "game_scene_paint2"};

}  // namespace

TEST_F(ShippedAssetsTest, FrameListsLoadWithUniqueNamesAndEqualFruitFrames) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    LogCapture logs;
    size_t frames = 0;
    for (const char* sheet : {"Scenes/Scenes1", "Scenes/Scenes2", "Scenes/fruit0"}) {
        const size_t before = cache->getSpriteFrameCount();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png"))
            << sheet;
        EXPECT_GT(cache->getSpriteFrameCount(), before) << sheet;
        // Counts the raw entries by parsing the list a second time. The cache holds one frame per
        // name, so lists of 10, 8 and 5 entries sharing one name would give a sum of 23 but a
        // cache count of 22.
        frames += engine::PlistReader::readFile(std::string(sheet) + ".plist")->find("frames")->dict().size();
    }
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(cache->getSpriteFrameCount(), frames) << "a frame name is used by two lists";

    const engine::SpriteFrame* first = cache->getSpriteFrameByName("apple.png");
    ASSERT_NE(first, nullptr);
    for (const char* fruit : {"apple", "mango", "blueberry", "watermelon", "grape"}) {
        for (const char* look : {"", "_open", "_dead", "_open1"}) {
            const std::string name = std::string(fruit) + look + ".png";
            const engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            // This is the untrimmed size, so the rectangles cut from the sheet may still differ
            // between the 20 pictures.
            EXPECT_EQ(frame->getOriginalSize(), first->getOriginalSize()) << name;
        }
    }
}

TEST_F(ShippedAssetsTest, FontsHoldEveryCharacterTheGameWrites) {
    auto gold = engine::BMFontConfiguration::load("gold_big.fnt");
    auto small = engine::BMFontConfiguration::load("018.fnt");
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(small, nullptr);
    for (const auto& font : {gold, small}) {
        for (const std::string& page : font->getPageFiles()) {
            EXPECT_NE(engine::TextureCache::getInstance()->addImage(page), nullptr) << page;
        }
    }
    // The gold font is held to digits and the minus sign only. These are ASCII, so the cast from
    // char cannot meet a negative value.
    for (char c : std::string("0123456789-")) EXPECT_NE(gold->findGlyph(static_cast<uint32_t>(c)), nullptr) << c;

    engine::Dictionary* tips = engine::Dictionary::createWithContentsOfFile("All_infoTips.plist");
    ASSERT_NE(tips, nullptr);
    std::string written = "0123456789: ";
    for (const char* key : kTipKeys) {
        ASSERT_TRUE(tips->hasKey(key)) << key;
        EXPECT_FALSE(tips->valueForKey(key).empty()) << key;
        written += tips->valueForKey(key);
    }
    // Decoded first, because a character of several UTF-8 bytes has to be looked up as one code
    // point.
    for (uint32_t code : engine::decodeUtf8(written)) {
        EXPECT_NE(small->findGlyph(code), nullptr) << "018.fnt lacks U+" << std::hex << code;
    }
}

TEST_F(ShippedAssetsTest, CharMapHasEveryCellFromPlusToNine) {
    LogCapture logs;
    // '+' is code 43 and '9' is 57, so the run has 57 - 43 + 1 = 15 characters.
    engine::LabelAtlas* label = engine::LabelAtlas::create("+,-./0123456789", "020.png", 107, 160, '+');
    EXPECT_EQ(label->getGlyphs().size(), 15u);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(ShippedAssetsTest, EveryButtonAndBackgroundPictureDecodes) {
    std::vector<std::string> names = {"bg_back.jpg", "popup_bg.png", "menu_bg1.png", "btns/paint_arrow.png"};
    const std::string folder = FileUtils::getInstance()->getResourcesRoot() + "/btns";
    // If the folder cannot be opened, the four names above are all that remain and the minimum of
    // 35 below fails, so a skipped scan does not pass unnoticed.
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string file = entry->d_name;
            // The length test keeps size() - 4 from wrapping around for short entries such as "."
            // and "..".
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) names.push_back("btns/" + file);
        }
        ::closedir(dir);
    }
    EXPECT_GE(names.size(), 35u);
    LogCapture logs;
    for (const std::string& name : names) {
        engine::Sprite* sprite = engine::Sprite::create(name);
        EXPECT_GT(sprite->getContentSize().width, 0) << name;
        EXPECT_GT(sprite->getContentSize().height, 0) << name;
    }
    EXPECT_TRUE(logs.lines().empty());
}
