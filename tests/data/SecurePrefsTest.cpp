/*
 * Checks how SecurePrefs turns typed values into stored text and back, and how VeskIO uses the
 * same store with a simpler format. The tests write through one layer and look at the engine store
 * beneath it, or plant raw text in the store and read it through the typed getters. SecurePrefs
 * hashes the key and encodes the text twice, whereas VeskIO keeps the plain key and encodes once.
 * Because existing saves depend on these exact forms, changing a digest, a text format or the
 * number of encodings makes stored values unreadable. Restarting between write and read shows that
 * a value survives outside the live objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "engine/base/Log.h"
#include "game/data/Base64.h"
#include "game/data/MD5.h"
#include "game/data/VeskIO.h"

namespace {

class SecurePrefsTest : public DataTest {};

TEST_F(SecurePrefsTest, AnIntegerIsStoredUnderTheDigestAsDoubleBase64) {
    prefs()->setIntegerForKey("curlevel", 3);
    // md5("curlevel") and base64(base64("3")) = base64("Mw==").
    EXPECT_EQ(store()->getStringForKey("bd1e67b27a52325415645f3f2b040f0a", "(missing)"), "TXc9PQ==");
    EXPECT_FALSE(store()->hasKey("curlevel"));
    EXPECT_EQ(store()->size(), 1u);
}

TEST_F(SecurePrefsTest, TextFormsOfEveryType) {
    prefs()->setBoolForKey("b1", true);
    prefs()->setBoolForKey("b0", false);
    prefs()->setIntegerForKey("i", -3);
    prefs()->setDoubleForKey("d", 1.0);
    prefs()->setDoubleForKey("dn", -1234.5678906);
    prefs()->setFloatForKey("f", 2.5f);
    // The length is passed explicitly because the embedded zero byte would otherwise end the
    // string after five of its seven bytes.
    const std::string bytes("caf\xc3\xa9\0\xff", 7);
    prefs()->setStringForKey("s", bytes);

    struct Form {
        const char* key;
        std::string text;
    };
    // Doubles and floats are written with six decimals, so -1234.5678906 is stored rounded as
    // -1234.567891 and the digits beyond that are lost.
    const Form forms[] = {{"b1", "true"},         {"b0", "false"},   {"i", "-3"}, {"d", "1.000000"},
                          {"dn", "-1234.567891"}, {"f", "2.500000"}, {"s", bytes}};
    for (const Form& form : forms) {
        std::string stored = store()->getStringForKey(MD5::hex(form.key).c_str(), "(missing)");
        EXPECT_EQ(stored, Base64Encode(Base64Encode(form.text))) << form.key;
    }

    // The getters below now have to rebuild each value from its stored text, with defaults that
    // differ from the expected result where a default is passed.
    restart();
    EXPECT_TRUE(prefs()->getBoolForKey("b1"));
    EXPECT_FALSE(prefs()->getBoolForKey("b0", true));
    EXPECT_EQ(prefs()->getIntegerForKey("i", 7), -3);
    EXPECT_EQ(prefs()->getDoubleForKey("d", 9.0), 1.0);
    // The rounded value is expected, not the one that was set. The comparison allows a few units
    // in the last place for the decimal conversion.
    EXPECT_DOUBLE_EQ(prefs()->getDoubleForKey("dn"), -1234.567891);
    EXPECT_EQ(prefs()->getFloatForKey("f"), 2.5f);
    EXPECT_EQ(prefs()->getStringForKey("s"), bytes);
}

TEST_F(SecurePrefsTest, AMissingKeyGivesTheCallersDefaultForEveryType) {
    EXPECT_EQ(prefs()->getStringForKey("none", "fallback"), "fallback");
    EXPECT_EQ(prefs()->getStringForKey("none"), "");
    EXPECT_TRUE(prefs()->getBoolForKey("none", true));
    EXPECT_FALSE(prefs()->getBoolForKey("none"));
    EXPECT_EQ(prefs()->getIntegerForKey("none", 7), 7);
    EXPECT_EQ(prefs()->getIntegerForKey("none", -7), -7);
    EXPECT_EQ(prefs()->getIntegerForKey("none"), 0);
    EXPECT_EQ(prefs()->getDoubleForKey("none", 12.5), 12.5);
    // One third has no exact six-decimal form, so this passes only if the default is handed back
    // directly and not sent through the text format.
    EXPECT_EQ(prefs()->getDoubleForKey("none", 1.0 / 3.0), 1.0 / 3.0);
    EXPECT_EQ(prefs()->getDoubleForKey("none"), 0.0);
    EXPECT_EQ(prefs()->getFloatForKey("none", 0.25f), 0.25f);
    EXPECT_EQ(prefs()->getFloatForKey("none"), 0.0f);
    EXPECT_EQ(store()->size(), 0u) << "reads must not write";
}

// A readable value that is present does not fall back to the default here. The number getters take
// the leading number, after any spaces, and give 0 if there is none. The bool getter compares the
// whole text with "true".
TEST_F(SecurePrefsTest, TypedGettersParseWhateverTheTextHolds) {
    prefs()->setBoolForKey("flag", true);
    EXPECT_EQ(prefs()->getIntegerForKey("flag", 5), 0);  // "true" has no number
    EXPECT_EQ(prefs()->getDoubleForKey("flag", 5.0), 0.0);
    prefs()->setStringForKey("mixed", "12abc");
    EXPECT_EQ(prefs()->getIntegerForKey("mixed"), 12);
    EXPECT_FALSE(prefs()->getBoolForKey("mixed", true));
    prefs()->setStringForKey("spaced", "  -8 apples");
    EXPECT_EQ(prefs()->getIntegerForKey("spaced"), -8);
    prefs()->setIntegerForKey("number", 1);
    EXPECT_FALSE(prefs()->getBoolForKey("number", true));  // only "true" is true
}

TEST_F(SecurePrefsTest, StoredTextThatCannotBeReadGivesTheDefaultAndOneLineNamingTheKey) {
    // Read with the defaults "default", 99 and true.
    struct Case {
        const char* name;
        std::string rawText;  // put straight into the engine store
        std::string asString;
        int asInt;
        bool asBool;
        bool logged;
    };
    const auto stored = [](const std::string& text) { return Base64Encode(Base64Encode(text)); };
    const std::string inner42 = Base64Encode("42");  // "NDI="
    // Two kinds of failure are kept apart. If either Base64 layer is broken, all three getters
    // give their defaults. If the text decodes but the number is out of range, only the integer
    // getter does: for "99999999999" the string comes back whole, the bool is false because the
    // text is not "true", and the integer is 99.
    const Case cases[] = {
        {"valid", stored("42"), "42", 42, false, false},
        {"empty", "", "", 0, false, false},
        {"the int range's low end", stored("-2147483648"), "-2147483648", -2147483647 - 1, false, false},
        {"garbage after the data", Base64Encode(inner42) + "!!not base64", "default", 99, true, true},
        {"outer text cut by a foreign character", "TkRJ%PQ==", "default", 99, true, true},
        {"inner text not Base64", Base64Encode("NDI!zzzz"), "default", 99, true, true},
        {"only foreign characters", "%%%", "default", 99, true, true},
        // Whole Base64, so still a string, but no int.
        {"a number beyond the int range", stored("99999999999"), "99999999999", 99, false, true},
        {"a number below the int range", stored("-2147483649"), "-2147483649", 99, false, true},
    };
    int keyNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A key of its own per case: the line is written once per key.
        const std::string key = "key" + std::to_string(keyNumber++);
        // Written past SecurePrefs, so the raw text reaches the store without being encoded.
        // storedKey gives the name under which the getters will look.
        store()->setStringForKey(SecurePrefs::storedKey(key.c_str()).c_str(), c.rawText);
        std::vector<std::string> lines;
        // The sink replaces the current one and collects the lines of this case only. It refers to
        // the local vector, so it must not stay installed after the iteration ends.
        engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(prefs()->getIntegerForKey(key.c_str(), 99), c.asInt);
        EXPECT_EQ(prefs()->getIntegerForKey(key.c_str(), 99), c.asInt);  // again: no second line
        EXPECT_EQ(prefs()->getStringForKey(key.c_str(), "default"), c.asString);
        EXPECT_EQ(prefs()->getBoolForKey(key.c_str(), true), c.asBool);
        // Restored before the ASSERT below, which can leave the test at once and would otherwise
        // leave a sink pointing at a dead vector.
        engine::setLogSink(previous);
        // Four reads through three getters add up to at most one line, so the once-per-key rule
        // spans the types as well as repeated calls.
        ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(lines[0].find("\"" + key + "\""), std::string::npos) << lines[0];
            EXPECT_EQ(lines[0].find(c.rawText), std::string::npos) << "the value must not be logged: " << lines[0];
        }
    }
}

TEST_F(SecurePrefsTest, FlushAndFileQueriesPassThroughAndWritesDoNotFlush) {
    WriteLog log;
    prefs()->setIntegerForKey("a", 1);
    prefs()->setStringForKey("b", "x");
    // Two sets give exactly two entries. A flush adds an entry of its own, so a set that also
    // flushed would raise the count.
    ASSERT_EQ(log.entries.size(), 2u);
    prefs()->flush();
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries.back().first, "<flush>");
    EXPECT_EQ(prefs()->getXMLFilePath(), dir_.storeFile());
    EXPECT_TRUE(prefs()->isXMLFileExist());
}

TEST_F(SecurePrefsTest, PurgeGivesAFreshInstanceOverTheSameValues) {
    SecurePrefs* first = prefs();
    ASSERT_NE(first, nullptr);
    first->setIntegerForKey("kept", 11);
    // The value is read back through a newly fetched pointer. Pointers obtained before the purge
    // are not used again.
    SecurePrefs::purgeSharedUserDefault();
    SecurePrefs* second = prefs();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getIntegerForKey("kept"), 11);
}

TEST_F(SecurePrefsTest, VeskIOKeepsBase64UnderThePlainKeyAndFlushes) {
    VeskIO io;
    WriteLog log;
    io.saveDataByKeyValue("items_info", "[{\"id\":\"1\"}]\n");
    // The write comes first and the flush second, so the flush covers the value just saved.
    // SecurePrefs setters leave that step to their caller.
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].first, "items_info");
    EXPECT_EQ(log.entries[0].second, Base64Encode("[{\"id\":\"1\"}]\n"));
    EXPECT_EQ(log.entries[1].first, "<flush>");
    EXPECT_EQ(io.loadDataByKey("items_info"), "[{\"id\":\"1\"}]\n");
    EXPECT_EQ(io.loadDataByKey("never_saved"), "");
}

TEST_F(SecurePrefsTest, FirstRunMarkerAnswersFalseOnlyOncePerInstallation) {
    VeskIO io;
    // The query has a side effect: the first call answers false and writes the marker, so the same
    // question gets true from then on, also from a new VeskIO after a restart.
    EXPECT_FALSE(io.isHaveSaveFile());
    EXPECT_EQ(store()->getStringForKey("icon@2x", "(missing)"), "true");
    EXPECT_TRUE(io.isHaveSaveFile());
    restart();
    EXPECT_TRUE(VeskIO().isHaveSaveFile());
}

}  // namespace
