#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64Strict, AcceptsWholeBase64AndNothingElse) {
    struct Case {
        const char* text;
        bool accepted;
        std::string bytes;
    };
    const Case cases[] = {
        {"", true, ""},
        {"Zg==", true, "f"},
        {"Zm8=", true, "fo"},
        {"Zm9vYmFy", true, "foobar"},
        {"Zm9vYg", true, "foob"},  // unpadded final group
        {"Zm9vYmE", true, "fooba"},
        {"//79", true, "\xff\xfe\xfd"},
        {"Zm9vY", false, ""},      // a lone character in the last group
        {"Zm9v!", false, ""},      // foreign character
        {"Zm9v YmFy", false, ""},  // whitespace is the caller's to remove
        {"Zm=9", false, ""},       // data after the padding
        {"Zg===", false, ""},      // too much padding
        {"Zg=", false, ""},        // padding that does not complete the group
        {"-_-_", false, ""},       // the URL-safe alphabet
    };
    for (const Case& c : cases) {
        std::string bytes = "left over";
        EXPECT_EQ(engine::base64::decodeStrict(c.text, bytes), c.accepted) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(Base64Strict, DecodesWhatTheEncoderWritesAndAgreesWithTheLenientMode) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (size_t length = 0; length <= all.size(); length += 7) {
        const std::string part = all.substr(0, length);
        const std::string text = engine::base64::encode(part);
        std::string strict;
        ASSERT_TRUE(engine::base64::decodeStrict(text, strict)) << length;
        EXPECT_EQ(strict, part);
        EXPECT_EQ(engine::base64::decodeLenient(text), part);
    }
}

}  // namespace
