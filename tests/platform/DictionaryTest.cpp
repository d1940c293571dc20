/*
 * Checks that a plist file becomes a flat lookup of texts, and that a file without a dictionary at
 * its root gives null. The tests write their files into a temporary resources folder and load them
 * by relative name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Dictionary.h"
#include "platform/TempResources.h"

using engine::Dictionary;
using testsupport::LogCapture;
using testsupport::TempResources;

// Covers text outside ASCII, which must come back byte for byte, and a number, which is read as
// its text.
TEST(Dictionary, ReadsTheTipTextsByKey) {
    TempResources res;
    res.write("All_infoTips.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>game_scene_lian</key><string>\xE8\xBF\x9E</string>"
              "<key>game_scene_bomb</key><string>Touch a fruit to blow it up</string>"
              "<key>count</key><integer>3</integer>"
              "<key>nested</key><dict/>"
              "</dict></plist>");
    Dictionary* tips = Dictionary::createWithContentsOfFile("All_infoTips.plist");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->count(), 4u);
    EXPECT_EQ(tips->valueForKey("game_scene_lian"), "\xE8\xBF\x9E");
    EXPECT_EQ(tips->valueForKey("game_scene_bomb"), "Touch a fruit to blow it up");
    EXPECT_EQ(tips->valueForKey("count"), "3");
    // A missing key or a container reads as an empty text, never a crash.
    EXPECT_EQ(tips->valueForKey("game_scene_unknown"), "");
    // A container counts as an entry in count and allKeys but has no text, so hasKey is what tells
    // it from a missing key.
    EXPECT_EQ(tips->valueForKey("nested"), "");
    EXPECT_TRUE(tips->hasKey("nested"));
    EXPECT_EQ(tips->allKeys().size(), 4u);
    // Releases the autoreleased dictionary, so tips must not be used after this.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(Dictionary, FilesThatAreNotADictionaryGiveNullAndALogLine) {
    TempResources res;
    res.write("array.plist", "<plist><array><string>a</string></array></plist>");
    res.write("broken.plist", "<plist><dict><key>a</key><string>b</string>");
    // The three names stand for a wrong root type, unclosed tags and a file that does not exist.
    // Each gets a fresh capture, so the count of one line holds per file.
    for (const char* name : {"array.plist", "broken.plist", "missing.plist"}) {
        LogCapture logs;
        EXPECT_EQ(Dictionary::createWithContentsOfFile(name), nullptr) << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
    }
}
