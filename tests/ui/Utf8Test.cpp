#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Utf8.h"

TEST(Utf8, DecodesValidTextAndReplacesBrokenBytes) {
    constexpr uint32_t kBad = 0xFFFD;
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"A1 ", {'A', '1', ' '}},
        {"\xC3\xA9", {0xE9}},
        {"\xE8\xBF\x9E", {0x8FDE}},
        {"\xF0\x9F\x8D\x8E!", {0x1F34E, '!'}},
        {"\x80\x41", {kBad, 'A'}},         // stray continuation byte, then 'A'
        {"\xC3\x41", {kBad, 'A'}},         // lead byte without its continuation
        {"ab\xE8\xBF", {'a', 'b', kBad}},  // cut off at the end
        {"\xFF\xFE", {kBad, kBad}},        // never valid in UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::decodeUtf8(c.text), c.expected) << c.text;
    }
}
