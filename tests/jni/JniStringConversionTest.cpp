// UTF-8 <-> UTF-16 as the JNI string conversions use it. Java's own
// "modified UTF-8" differs for NUL and for characters outside the BMP; these
// conversions must produce standard UTF-8 and well-formed UTF-16.
#include <gtest/gtest.h>

#include "engine/platform/JniHelper.h"

using engine::JniHelper;

namespace {

TEST(JniStringConversion, WellFormedTextRoundTrips) {
    // The rows cover sequences of one to four bytes and the upper limits U+FFFF and U+10FFFF.
    // U+1F34E becomes the pair D83C DF4E.
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"plain ascii", u"plain ascii"},
        {"caf\xc3\xa9", u"caf\u00e9"},
        {"\xe8\xae\xbe\xe5\xa4\x87", u"\u8bbe\u5907"},
        {"\xf0\x9f\x8d\x8e", u"\U0001F34E"},  // a surrogate pair in UTF-16, 4 bytes in UTF-8
        {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", u"\uFFFF\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JniHelper::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(JniHelper::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // The explicit length keeps the NUL and the b; built from the bare literal, the string would
    // end after the a.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(JniHelper::utf8ToUtf16(withNul), std::u16string(u"a\0b", 3)) << "NUL is one plain unit, not C0 80";
}

// Each byte that is not part of a well-formed sequence gives its own U+FFFD, so the two bytes of a
// cut-off sequence give two and F4 90 80 80 gives four. Decoding goes on at the next byte, which
// is why z and ! survive.
TEST(JniStringConversion, MalformedUtf8BecomesReplacementCharacters) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence at end", "a\xe8\xae", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xc0\xaf", u"\uFFFD\uFFFD"},
        {"encoded surrogate (modified UTF-8 style)", "\xed\xa0\xbd", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xff!", u"\uFFFD!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JniHelper::utf8ToUtf16(c.utf8), c.utf16) << c.name;
    }
}

// A high surrogate counts only with a low one directly after it. Otherwise each unit becomes EF BF
// BD, so the reversed pair gives six bytes.
TEST(JniStringConversion, LoneSurrogatesBecomeReplacementCharacters) {
    const struct {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"lone high at end", u"a\xD83C", "a\xef\xbf\xbd"},
        {"lone low", std::u16string(u"\xDF4Ez"), "\xef\xbf\xbdz"},
        {"reversed pair", std::u16string(u"\xDF4E\xD83C"), "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JniHelper::utf16ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

TEST(JniHelperWithoutVm, EveryCallFailsSafely) {
    // The checks below hold only in a process where no VM has been set, so this is asserted first.
    ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    engine::JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/korvane/orchardpop/MyOrchardPop", "askAd", "()V"));
    // A failed look-up must not leave a class reference behind.
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
    EXPECT_EQ(JniHelper::newStringUTF(nullptr, "x"), nullptr);
}

}  // namespace
