// PlatformInfo on the desktop road (the native host registry) with the real
// encrypted store in a private data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BridgeGameData.h"
#include "engine/app/Application.h"
#include "game/platform/PlatformInfo.h"

using engine::HostBridge;
using engine::HostValue;

namespace {

// Natives are registered under this class name and each recorded call is compared with it. A name
// that differs from the one PlatformInfo uses would leave the registered methods unfound.
const char* const kHost = "com/korvane/orchardpop/MyOrchardPop";

using PlatformInfoTest = BridgeGameData;

// With nothing registered, string queries fall back to an empty string and the network state to
// -1. The attempts are still recorded, with found set to false, which lets the test see which host
// method each call reaches.
TEST_F(PlatformInfoTest, HostWithoutAnyMethodGivesTheMissingValues) {
    PlatformInfo::askAd();
    PlatformInfo::showAd();
    PlatformInfo::showBannerAd();
    PlatformInfo::hideBannerAd();
    PlatformInfo::loadAwardAd();
    PlatformInfo::showAwardAd();
    PlatformInfo::jump2Url("http://example.org/");
    EXPECT_EQ(PlatformInfo::mobileexitgame(), "");
    EXPECT_EQ(PlatformInfo::getDeviceID(), "");
    EXPECT_EQ(PlatformInfo::getChannel(), "");
    EXPECT_EQ(PlatformInfo::getVersion(), "");
    EXPECT_EQ(PlatformInfo::getJavaString("getPhoneModel"), "");
    EXPECT_EQ(PlatformInfo::getNetworkState(), -1);

    // The order here is the order of the calls above, so a call added there needs its entry at the
    // same position. Two names come about differently: jump2Url reaches the host as openUrl, and
    // getJavaString passes its argument on as the method name.
    const std::vector<std::string> expected = {
        "askAd",          "showAd",      "showBannerAd", "hideBannerAd", "loadAwardAd",   "showAwardAd",    "openUrl",
        "mobileexitgame", "getDeviceID", "getChannel",   "getVersion",   "getPhoneModel", "getNetworkState"};
    EXPECT_EQ(engine::testing::recordedHostMethods(), expected);
    for (const engine::HostCall& call : engine::testing::recordedHostCalls()) {
        EXPECT_EQ(call.className, kHost);
        EXPECT_FALSE(call.found) << call.method;
    }
    // A missing method is skipped silently: not even the device queries log.
    EXPECT_EQ(logLines_, std::vector<std::string>{});
}

// The three named queries return the host's text unchanged and also log it behind their own label
// and a colon, while getJavaString returns the text only.
TEST_F(PlatformInfoTest, DeviceQueriesLogTheirValue) {
    const struct {
        const char* method;
        std::string (*query)();
        const char* logLine;
    } cases[] = {
        {"getDeviceID", &PlatformInfo::getDeviceID, "DeviceID:abc-\xc3\xa9"},
        {"getChannel", &PlatformInfo::getChannel, "Channel:abc-\xc3\xa9"},
        {"getVersion", &PlatformInfo::getVersion, "Version:abc-\xc3\xa9"},
    };
    for (const auto& c : cases) {
        // The last two bytes are the UTF-8 form of an accented e. They show that text outside
        // ASCII comes through both the return value and the log line byte for byte.
        HostBridge::registerNative(kHost, c.method, "()Ljava/lang/String;",
                                   [](const std::vector<HostValue>&) { return HostValue::fromString("abc-\xc3\xa9"); });
        // Cleared so that the comparison below sees exactly the one line this query writes, not
        // those of earlier cases.
        logLines_.clear();
        EXPECT_EQ(c.query(), "abc-\xc3\xa9") << c.method;
        EXPECT_EQ(logLines_, std::vector<std::string>{c.logLine});
    }
    HostBridge::registerNative(kHost, "getPhoneModel", "()Ljava/lang/String;",
                               [](const std::vector<HostValue>&) { return HostValue::fromString("desk"); });
    logLines_.clear();
    EXPECT_EQ(PlatformInfo::getJavaString("getPhoneModel"), "desk");
    EXPECT_TRUE(logLines_.empty()) << "getJavaString does not log";
}

TEST_F(PlatformInfoTest, Jump2UrlSendsTheAddressOrTheMakerPage) {
    std::vector<std::string> opened;
    // The lambda holds a reference to the local list and stays registered until TearDown clears
    // the natives. Nothing may call openUrl once the test body has ended.
    HostBridge::registerNative(kHost, "openUrl", "(Ljava/lang/String;)V", [&](const std::vector<HostValue>& args) {
        opened.push_back(args.at(0).text);
        return HostValue::none();
    });
    PlatformInfo::jump2Url("http://example.org/a?b=c");
    PlatformInfo::jump2Url(nullptr);
    // Null and empty are different inputs: null is replaced by the maker page, but an empty string
    // goes to the host as it is.
    PlatformInfo::jump2Url("");
    // If the maker page were empty, the null and the empty case would look the same in the list
    // below.
    ASSERT_STRNE(PlatformInfo::makerPageUrl(), "");
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/a?b=c", PlatformInfo::makerPageUrl(), ""}));
}

// A success adds 50 diamonds, so 7 becomes 57, and clears isBuyOver. The flag starts as true
// because a cleared flag could not be told from one that was never set.
TEST_F(PlatformInfoTest, RewardResultsAreStoredAndTheBalanceSurvivesARestart) {
    manager()->setNumBombs(7);
    SecurePrefs::sharedUserDefault()->setBoolForKey("isBuyOver", true);

    PlatformInfo::successAwardAd();
    EXPECT_EQ(manager()->getNumBombs(), 57);
    EXPECT_FALSE(stored("isBuyOver"));
    EXPECT_EQ(manager()->getAwardWatched(), 1);
    EXPECT_EQ(manager()->getisAdFinished(), 1);

    // Set to true again so that the check below sees the failure clear it, not what the success
    // left behind.
    SecurePrefs::sharedUserDefault()->setBoolForKey("isBuyOver", true);
    PlatformInfo::failureAwardAd();
    EXPECT_EQ(manager()->getNumBombs(), 57) << "a failed advert grants nothing";
    EXPECT_FALSE(stored("isBuyOver"));
    EXPECT_EQ(manager()->getAwardWatched(), 1);
    EXPECT_EQ(manager()->getisAdFinished(), 0);

    // Dropping the singletons forces the next reads to come from the data folder. The balance and
    // isBuyOver return from there, while the two advert marks start again at 0.
    restart();
    EXPECT_EQ(manager()->getNumBombs(), 57);
    // The default is true here, so false can only come from a stored value and not from a missing
    // key.
    EXPECT_FALSE(SecurePrefs::sharedUserDefault()->getBoolForKey("isBuyOver", true));
    EXPECT_EQ(manager()->getAwardWatched(), 0) << "held in memory only";
    EXPECT_EQ(manager()->getisAdFinished(), 0);
}

// Both entry points add 5 whatever their names say: 0 becomes 5, then 10. Each also sets
// isNewGiftHave, which is cleared in between so that the second call has to set it itself.
TEST_F(PlatformInfoTest, GiftAddsFiveAndMarksItTaken) {
    manager()->setNumBombs(0);
    PlatformInfo::buy10stars();
    EXPECT_EQ(manager()->getNumBombs(), 5);
    EXPECT_TRUE(stored("isNewGiftHave"));
    SecurePrefs::sharedUserDefault()->setBoolForKey("isNewGiftHave", false);  // the gift popup clears it
    PlatformInfo::get10stars();
    EXPECT_EQ(manager()->getNumBombs(), 10);
    EXPECT_TRUE(stored("isNewGiftHave"));
    restart();
    EXPECT_EQ(manager()->getNumBombs(), 10);
    EXPECT_TRUE(engine::testing::recordedHostCalls().empty()) << "the gift never calls the host";
}

// The least that makes Application concrete. The language test uses it only to hold a language
// code, so the callbacks have nothing to do.
class FixedLanguageApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The locale variables, set for one test and put back afterwards.
class LocaleEnvironment {
public:
    // LC_ALL and LC_MESSAGES take precedence over LANG, so all three are removed before a test
    // sets LANG alone. A value left over from the developer's shell would otherwise decide the
    // result.
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The text is copied before unsetenv, which may invalidate the pointer from getenv.
            // The flag keeps a variable that was set but empty apart from one that was not set.
            saved_.push_back(value ? std::make_pair(true, std::string(value)) : std::make_pair(false, std::string()));
            unsetenv(name);
        }
    }
    // Entry i of saved_ belongs to kNames[i], as the constructor filled it in that order. A
    // variable that was absent is removed again rather than set to an empty string.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i].first) {
                setenv(kNames[i], saved_[i].second.c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    // A copy would put the variables back a second time, at the end of its own life and perhaps in
    // the middle of a test.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<bool, std::string>> saved_;
};

// The code is taken from LANG while there is no application object and from that object once it
// exists. Region and encoding do not matter: zh_TW.UTF-8 gives zh, and fr_FR.UTF-8 gives en like
// the other languages here.
TEST_F(PlatformInfoTest, LanguageIsZhOnlyForChinese) {
    const LocaleEnvironment locale;
    const struct {
        const char* code;
        const char* language;
    } cases[] = {{"zh", "zh"},          {"zh_TW.UTF-8", "zh"}, {"zh_CN.UTF-8", "zh"}, {"fr", "en"},
                 {"fr_FR.UTF-8", "en"}, {"ja", "en"},          {"en", "en"},          {"C", "en"}};

    // Without an application object the process locale is the device's.
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    for (const auto& c : cases) {
        setenv("LANG", c.code, 1);
        EXPECT_EQ(PlatformInfo::getLanguage(), c.language) << "LANG=" << c.code;
    }
    unsetenv("LANG");
    EXPECT_EQ(PlatformInfo::getLanguage(), "en") << "no locale at all";

    // The language the host reports to the application object wins.
    FixedLanguageApplication application;
    // The two sources disagree on purpose: LANG says Chinese and the application French, so en
    // proves that the application is asked.
    setenv("LANG", "zh_CN.UTF-8", 1);
    application.setCurrentLanguageCode("fr");
    EXPECT_EQ(PlatformInfo::getLanguage(), "en");
    // Now LANG is French, so a zh result in the loop can only come from the application's code.
    setenv("LANG", "fr_FR.UTF-8", 1);
    for (const auto& c : cases) {
        application.setCurrentLanguageCode(c.code);
        EXPECT_EQ(PlatformInfo::getLanguage(), c.language) << c.code;
    }
    EXPECT_TRUE(engine::testing::recordedHostCalls().empty()) << "the language is never asked of the host";
}

}  // namespace
