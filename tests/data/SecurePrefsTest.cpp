#include <gtest/gtest.h>

#include <string>

#include "data/DataFixture.h"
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
    const std::string bytes("caf\xc3\xa9\0\xff", 7);
    prefs()->setStringForKey("s", bytes);

    struct Form {
        const char* key;
        std::string text;
    };
    const Form forms[] = {{"b1", "true"},         {"b0", "false"},   {"i", "-3"}, {"d", "1.000000"},
                          {"dn", "-1234.567891"}, {"f", "2.500000"}, {"s", bytes}};
    for (const Form& form : forms) {
        std::string stored = store()->getStringForKey(MD5::hex(form.key).c_str(), "(missing)");
        EXPECT_EQ(stored, Base64Encode(Base64Encode(form.text))) << form.key;
    }

    restart();
    EXPECT_TRUE(prefs()->getBoolForKey("b1"));
    EXPECT_FALSE(prefs()->getBoolForKey("b0", true));
    EXPECT_EQ(prefs()->getIntegerForKey("i", 7), -3);
    EXPECT_EQ(prefs()->getDoubleForKey("d", 9.0), 1.0);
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
    EXPECT_EQ(prefs()->getDoubleForKey("none", 1.0 / 3.0), 1.0 / 3.0);
    EXPECT_EQ(prefs()->getDoubleForKey("none"), 0.0);
    EXPECT_EQ(prefs()->getFloatForKey("none", 0.25f), 0.25f);
    EXPECT_EQ(prefs()->getFloatForKey("none"), 0.0f);
    EXPECT_EQ(store()->size(), 0u) << "reads must not write";
}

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

TEST_F(SecurePrefsTest, StoredTextWithForeignCharactersDecodesLeniently) {
    struct Case {
        const char* name;
        std::string rawText;  // put straight into the engine store
        std::string asString;
        int asInt;
        double asDouble;
    };
    const std::string inner42 = Base64Encode("42");  // "NDI="
    const Case cases[] = {
        {"valid", Base64Encode(inner42), "42", 42, 42.0},
        {"garbage after the data", Base64Encode(inner42) + "!!not base64", "42", 42, 42.0},
        {"outer text cut by a foreign character", "TkRJ%PQ==", "42", 42, 42.0},
        {"inner text cut after one digit", Base64Encode("NDI!zzzz"), "42", 42, 42.0},
        {"inner text partial", Base64Encode("ND"), "4", 4, 4.0},
        {"only foreign characters", "%%%", "", 0, 0.0},
        {"empty", "", "", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setStringForKey(SecurePrefs::storedKey("k").c_str(), c.rawText);
        EXPECT_EQ(prefs()->getStringForKey("k", "default"), c.asString);
        EXPECT_EQ(prefs()->getIntegerForKey("k", 99), c.asInt);
        EXPECT_EQ(prefs()->getDoubleForKey("k", 99.0), c.asDouble);
        EXPECT_FALSE(prefs()->getBoolForKey("k", true));
    }
}

TEST_F(SecurePrefsTest, FlushAndFileQueriesPassThroughAndWritesDoNotFlush) {
    WriteLog log;
    prefs()->setIntegerForKey("a", 1);
    prefs()->setStringForKey("b", "x");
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
    SecurePrefs::purgeSharedUserDefault();
    SecurePrefs* second = prefs();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getIntegerForKey("kept"), 11);
}

TEST_F(SecurePrefsTest, VeskIOKeepsBase64UnderThePlainKeyAndFlushes) {
    VeskIO io;
    WriteLog log;
    io.saveDataByKeyValue("items_info", "[{\"id\":\"1\"}]\n");
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].first, "items_info");
    EXPECT_EQ(log.entries[0].second, Base64Encode("[{\"id\":\"1\"}]\n"));
    EXPECT_EQ(log.entries[1].first, "<flush>");
    EXPECT_EQ(io.loadDataByKey("items_info"), "[{\"id\":\"1\"}]\n");
    EXPECT_EQ(io.loadDataByKey("never_saved"), "");
}

TEST_F(SecurePrefsTest, FirstRunMarkerAnswersFalseOnlyOncePerInstallation) {
    VeskIO io;
    EXPECT_FALSE(io.isHaveSaveFile());
    EXPECT_EQ(store()->getStringForKey("icon@2x", "(missing)"), "true");
    EXPECT_TRUE(io.isHaveSaveFile());
    restart();
    EXPECT_TRUE(VeskIO().isHaveSaveFile());
}

}  // namespace
