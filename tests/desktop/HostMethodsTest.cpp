/*
 * Calls the phone's host methods the way the game does, by class name, method name and signature
 * string through HostBridge, and checks what the desktop answers. The fixture registers the
 * methods on its own AdHost before each test and removes them afterwards, because HostBridge is
 * reached through static calls that know nothing of the fixture. Void methods are judged by the
 * advert host's state and the callback counters, the others by the value they write to their last
 * argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/HostBridge.h"
#include "game/analytics/kvAnalysisForAndroid.h"
#include "hosts/desktop/phone/AdHost.h"
#include "hosts/desktop/phone/DeviceInfo.h"
#include "hosts/desktop/phone/HostMethods.h"

using engine::HostBridge;

namespace {

struct HostMethodsFixture : ::testing::Test {
    int rewards = 0;
    int failures = 0;
    int exits = 0;
    // The callbacks capture this, so the counters stand above the host: they are initialised
    // before it and destroyed after it.
    desktop::AdHost ads{desktop::AdHost::Callbacks{[this] { ++rewards; }, [this] { ++failures; }}, 1.0};

    void SetUp() override {
        desktop::registerHostMethods(ads, [this] { ++exits; });
    }
    // Runs even after a failed ASSERT, so the exit lambda and the reference to ads are dropped
    // before the fixture dies. The test that unregisters by itself comes through here a second
    // time.
    void TearDown() override { desktop::unregisterHostMethods(); }

    bool callVoid(const char* method) { return HostBridge::callStaticVoid(desktop::kHostClassName, method, "()V"); }
};

}  // namespace

TEST_F(HostMethodsFixture, AdvertMethodsDriveTheSimulatedHost) {
    ASSERT_TRUE(callVoid("showBannerAd"));
    EXPECT_TRUE(ads.isBannerShown());
    ASSERT_TRUE(callVoid("hideBannerAd"));
    EXPECT_FALSE(ads.isBannerShown());

    ASSERT_TRUE(callVoid("askAd"));
    ASSERT_TRUE(callVoid("showAd"));
    EXPECT_TRUE(ads.isShowingAdvert());
    ads.backPressed();

    ASSERT_TRUE(callVoid("loadAwardAd"));
    ASSERT_TRUE(callVoid("showAwardAd"));
    // 200 steps of 1/60 make about 3.3 seconds, with no click or back key: time alone must earn
    // the reward. The counts cover the whole test, so the plain advert must have added nothing to
    // either.
    for (int i = 0; i < 200; ++i) ads.update(1.0 / 60);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(HostMethodsFixture, ExitAndDeviceQueriesAnswer) {
    std::string text;
    ASSERT_TRUE(HostBridge::callStaticString(desktop::kHostClassName, "mobileexitgame", "()Ljava/lang/String;", text));
    EXPECT_EQ(exits, 1);

    std::string id;
    ASSERT_TRUE(HostBridge::callStaticString(desktop::kHostClassName, "getDeviceID", "()Ljava/lang/String;", id));
    EXPECT_EQ(id.size(), 32u);
    std::string again;
    HostBridge::callStaticString(desktop::kHostClassName, "getDeviceID", "()Ljava/lang/String;", again);
    EXPECT_EQ(id, again) << "the device id is stable";

    std::string channel, version;
    ASSERT_TRUE(HostBridge::callStaticString(desktop::kHostClassName, "getChannel", "()Ljava/lang/String;", channel));
    ASSERT_TRUE(HostBridge::callStaticString(desktop::kHostClassName, "getVersion", "()Ljava/lang/String;", version));
    EXPECT_EQ(channel, "desktop");
    EXPECT_FALSE(version.empty());

    // Starts outside the accepted 0 and 1, so an answer that was never written fails the check
    // below.
    int network = -1;
    ASSERT_TRUE(HostBridge::callStaticInt(desktop::kHostClassName, "getNetworkState", "()I", network));
    EXPECT_TRUE(network == 0 || network == 1);
}

TEST_F(HostMethodsFixture, WrongSignatureOrUnknownMethodIsMissingAndUnregisterRemovesAll) {
    // The name is registered, but with "()V": the signature is part of the lookup.
    EXPECT_FALSE(HostBridge::callStaticVoid(desktop::kHostClassName, "askAd", "(I)V"));
    EXPECT_FALSE(callVoid("openUrl"));
    int network = 0;
    EXPECT_FALSE(HostBridge::callStaticInt("com/korvane/orchardpop/Other", "getNetworkState", "()I", network));

    desktop::unregisterHostMethods();
    EXPECT_FALSE(callVoid("askAd"));
    EXPECT_FALSE(HostBridge::callStaticInt(desktop::kHostClassName, "getNetworkState", "()I", network));
}

TEST_F(HostMethodsFixture, AnalyticsQueriesAnswerWithTheSameDeviceIdAndTheFrameSize) {
    desktop::registerAnalysisQueries(720, 1280);
    const std::string analysis = kvAnalysisForAndroid::hostClassName();
    // EXPECT rather than ASSERT, which returns without a value and so cannot stand in a lambda
    // that returns a string.
    auto query = [&analysis](const char* method) {
        std::string value;
        EXPECT_TRUE(HostBridge::callStaticString(analysis.c_str(), method, "()Ljava/lang/String;", value)) << method;
        return value;
    };
    std::string hostId;
    HostBridge::callStaticString(desktop::kHostClassName, "getDeviceID", "()Ljava/lang/String;", hostId);
    EXPECT_EQ(query("getDeviceID"), hostId);
    EXPECT_EQ(query("getScreenResolution"), "720x1280");
    EXPECT_EQ(query("getPackageName"), "com.korvane.orchardpop");
    EXPECT_EQ(query("getVersion"), desktop::DeviceInfo::version());

    desktop::registerAnalysisQueries(540, 960);
    EXPECT_EQ(query("getScreenResolution"), "540x960") << "a new frame size replaces the answer";
}
