// PlatformInfo on the desktop road (the native host registry) with the real
// encrypted store in a private data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/storage/UserDefault.h"
#include "engine/testing/StageHost.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/platform/PlatformInfo.h"

using engine::HostBridge;
using engine::HostValue;

namespace {

const char* const kHost = "com/korvane/orchardpop/MyOrchardPop";

class PlatformInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orchardpop-bridge-XXXXXX";
        dataDir_ = mkdtemp(pattern);
        setenv("ORCHARDPOP_DATA_DIR", dataDir_.c_str(), 1);
        restart();
        HostBridge::clearNatives();
        engine::testing::recordHostCalls(true);
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }

    void TearDown() override {
        engine::setLogSink(previousSink_);
        engine::testing::recordHostCalls(false);
        HostBridge::clearNatives();
        restart();
        unsetenv("ORCHARDPOP_DATA_DIR");
        std::system(("rm -rf '" + dataDir_ + "'").c_str());
    }

    // As if the process started again on the same data folder.
    static void restart() {
        OrchardPopManager::destroySharedDataSave();
        SecurePrefs::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
    }

    static OrchardPopManager* manager() { return OrchardPopManager::sharedDataSave(); }
    static bool stored(const char* key) { return SecurePrefs::sharedUserDefault()->getBoolForKey(key, false); }

    std::string dataDir_;
    std::vector<std::string> logLines_;
    engine::LogSink previousSink_;
};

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

    const std::vector<std::string> expected = {"askAd",          "showAd",      "showBannerAd", "hideBannerAd",
                                               "loadAwardAd",    "showAwardAd", "openUrl",      "mobileexitgame",
                                               "getDeviceID",    "getChannel",  "getVersion",   "getPhoneModel",
                                               "getNetworkState"};
    EXPECT_EQ(engine::testing::recordedHostMethods(), expected);
    for (const engine::HostCall& call : engine::testing::recordedHostCalls()) {
        EXPECT_EQ(call.className, kHost);
        EXPECT_FALSE(call.found) << call.method;
    }
    // Only the three device queries log, and the game adds nothing of its own.
    EXPECT_EQ(logLines_, (std::vector<std::string>{"DeviceID:", "Channel:", "Version:"}));
}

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
        HostBridge::registerNative(kHost, c.method, "()Ljava/lang/String;",
                                   [](const std::vector<HostValue>&) { return HostValue::fromString("abc-\xc3\xa9"); });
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
    HostBridge::registerNative(kHost, "openUrl", "(Ljava/lang/String;)V", [&](const std::vector<HostValue>& args) {
        opened.push_back(args.at(0).text);
        return HostValue::none();
    });
    PlatformInfo::jump2Url("http://example.org/a?b=c");
    PlatformInfo::jump2Url(nullptr);
    PlatformInfo::jump2Url("");
    ASSERT_STRNE(PlatformInfo::makerPageUrl(), "");
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/a?b=c", PlatformInfo::makerPageUrl(), ""}));
}

TEST_F(PlatformInfoTest, RewardResultsAreStoredAndTheBalanceSurvivesARestart) {
    manager()->setNumBombs(7);
    SecurePrefs::sharedUserDefault()->setBoolForKey("isBuyOver", true);

    PlatformInfo::successAwardAd();
    EXPECT_EQ(manager()->getNumBombs(), 57);
    EXPECT_FALSE(stored("isBuyOver"));
    EXPECT_EQ(manager()->getAwardWatched(), 1);
    EXPECT_EQ(manager()->getisAdFinished(), 1);

    SecurePrefs::sharedUserDefault()->setBoolForKey("isBuyOver", true);
    PlatformInfo::failureAwardAd();
    EXPECT_EQ(manager()->getNumBombs(), 57) << "a failed advert grants nothing";
    EXPECT_FALSE(stored("isBuyOver"));
    EXPECT_EQ(manager()->getAwardWatched(), 1);
    EXPECT_EQ(manager()->getisAdFinished(), 0);

    restart();
    EXPECT_EQ(manager()->getNumBombs(), 57);
    EXPECT_FALSE(SecurePrefs::sharedUserDefault()->getBoolForKey("isBuyOver", true));
    EXPECT_EQ(manager()->getAwardWatched(), 0) << "held in memory only";
    EXPECT_EQ(manager()->getisAdFinished(), 0);
}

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

class FixedLanguageApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(PlatformInfoTest, LanguageIsZhOnlyForChinese) {
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(PlatformInfo::getLanguage(), "en") << "no application object yet";

    FixedLanguageApplication application;
    const struct {
        const char* code;
        const char* language;
    } cases[] = {{"zh", "zh"}, {"zh_TW.UTF-8", "zh"}, {"fr", "en"}, {"fr_FR.UTF-8", "en"}, {"ja", "en"},
                 {"en", "en"}};
    for (const auto& c : cases) {
        application.setCurrentLanguageCode(c.code);
        EXPECT_EQ(PlatformInfo::getLanguage(), c.language) << c.code;
    }
}

}  // namespace
