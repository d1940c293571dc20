/*
 * Checks the Base64, MD5 and scrambling helpers against fixed vectors, by round trips and, for
 * MD5, against the md5sum program. The tests share no state; allBytes() supplies input with every
 * byte value, zero included, so code that stops at a null character or mishandles bytes above 127
 * would fail. The MD5 test on random bytes needs a system with popen and md5sum on the path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "game/data/Base64.h"
#include "game/data/MD5.h"
#include "game/data/simpleEncode.h"
#include "storage/TempDataDir.h"

namespace {

struct TextCase {
    // std::string keeps its length, so cases with zero bytes stay whole when they are built with
    // an explicit size.
    std::string input;
    std::string expected;
};

std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

TEST(Base64, EncodesTheStandardVectors) {
    const TextCase cases[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"\xff\xfe\xfd", "//79"},
                              {std::string("\0\0", 2), "AAA="}};
    for (const TextCase& c : cases) {
        EXPECT_EQ(Base64Encode(c.input), c.expected);
        EXPECT_EQ(Base64Decode(c.expected), c.input);
    }
    const unsigned char raw[] = {'M', 'a', 'n'};
    EXPECT_EQ(Base64Encode(raw, 3), "TWFu");
    EXPECT_EQ(veskSaveData(raw, 2), "TWE=");
    // The size 3 is needed because the text starts with a zero byte; without it the string would
    // be empty.
    EXPECT_EQ(veskSaveData(std::string("\0Ma", 3)), "AE1h");
    EXPECT_EQ(veskParseData("TWE="), "Ma");
}

// Decoding reports no error; the caller gets the bytes completed so far. A group cut short keeps
// its whole bytes: 2 characters carry 12 bits and give 1 byte, 3 carry 18 bits and give 2, and 1
// carries 6 bits and gives none.
TEST(Base64, DecodingStopsAtTheFirstPadOrForeignCharacter) {
    const TextCase cases[] = {
        {"Zm9v!YmFy", "foo"},                      // foreign character ends the data
        {"Zm9v YmFy", "foo"},                      // so does a space
        {"Zm9v\nYmFy", "foo"},                     // and a line break
        {"Zm=9vYmFy", "f"},                        // "=" ends it even in the middle
        {"Zm9vYg", "foob"},                        // partial group of 2 gives 1 byte
        {"Zm9vYmE", "fooba"},                      // partial group of 3 gives 2 bytes
        {"Zm9vY", "foo"},                          // a single leftover character gives nothing
        {"Zm9vYmFy====", "foobar"}, {"-_-_", ""},  // the URL-safe alphabet is foreign here
        {"\x80Zm9v", ""},           {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(Base64Decode(c.input), c.expected) << "input: " << c.input;
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLength) {
    std::string bytes = allBytes() + allBytes();
    for (size_t length = 0; length <= bytes.size(); ++length) {
        // Taking tails of growing length moves each byte value through all three positions of a
        // Base64 group.
        std::string part = bytes.substr(bytes.size() - length);
        std::string encoded = Base64Encode(part);
        // Each started group of 3 bytes takes 4 characters: 1 byte gives 3 / 3 * 4 = 4, and 512
        // bytes give 514 / 3 * 4 = 684.
        ASSERT_EQ(encoded.size(), (length + 2) / 3 * 4);
        ASSERT_EQ(Base64Decode(encoded), part) << "length " << length;
    }
}

TEST(MD5, MatchesTheRfc1321TestSuite) {
    const TextCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(MD5::hex(c.input), c.expected) << "\"" << c.input << "\"";
}

TEST(MD5, IncrementalUpdatesGiveTheSameDigest) {
    std::string text = allBytes() + allBytes() + "tail";
    std::string whole = MD5::hex(text);
    // The sizes lie around the 64-byte block and the 56-byte padding limit, so a block is filled
    // by many small pieces, exactly, or with some left over. The text has 516 bytes, and min()
    // shortens the last piece, for example to 8 bytes for chunk 127.
    for (size_t chunk : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 127u}) {
        MD5 md5;
        for (size_t at = 0; at < text.size(); at += chunk)
            md5.update(text.data() + at, std::min(chunk, text.size() - at));
        EXPECT_EQ(MD5::toHex(md5.finish()), whole) << "chunk " << chunk;
    }
}

TEST(MD5, MatchesTheSystemMd5sumOnRandomBytes) {
    TempDataDir dir;
    const std::string file = dir.path() + "/bytes.bin";
    // A fixed seed gives the same lengths and bytes on each run, so a failure can be repeated.
    std::mt19937 random(20261223);
    // Lengths around the 56- and 64-byte padding boundaries, and larger.
    std::vector<size_t> lengths = {0, 1, 54, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 4096, 100001};
    for (int i = 0; i < 20; ++i) lengths.push_back(random() % 3000);
    for (size_t length : lengths) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        TempDataDir::writeFile(file, bytes);

        std::string command = "md5sum '" + file + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char output[128] = {};
        size_t got = fread(output, 1, sizeof output - 1, pipe);
        // A missing or failing md5sum shows up in the exit status, since popen itself succeeds as
        // soon as the shell starts.
        ASSERT_EQ(pclose(pipe), 0) << "md5sum failed";
        ASSERT_GE(got, 32u);
        // The output line begins with the 32 hex digits, followed by the file name.
        EXPECT_EQ(MD5::hex(bytes), std::string(output, 32)) << "length " << length;
    }
}

TEST(SimpleEncode, ScramblesEveryByteAndDecodesBack) {
    static_assert(simpleEncode::kScrambleMask != 0, "a zero mask would leave the text as it is");
    std::string bytes = allBytes();
    std::string scrambled = simple_encode(bytes);
    // This must stop the test on a mismatch, because the loop below indexes both strings by the
    // same position.
    ASSERT_EQ(scrambled.size(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) EXPECT_NE(scrambled[i], bytes[i]) << "byte " << i;
    EXPECT_EQ(simple_decode(scrambled), bytes);
    // Encoding and decoding use two separate objects, so the result cannot depend on state kept in
    // one of them.
    EXPECT_EQ(simpleEncode().SimDecode(simpleEncode().SimEncode("report")), "report");
    EXPECT_EQ(simple_encode(""), "");
}

}  // namespace
