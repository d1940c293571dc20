/*
 * Gives each analytics test its own data folder, settings, clock and host answers, and lets it act
 * out a restart on the same device. SetUp puts these in place before it drops the singletons, so
 * the client a test then asks for starts under them. A test usually sets a server address, starts
 * the client, pushes records, waits for the answers and looks at the store. Settings, clock and
 * singletons belong to the whole process, so tests within one process must run one after another.
 */
#pragma once
// A clean analytics world for each test: an empty key/value store in a
// temporary directory, fresh client and queue singletons, a fixed clock, a
// fixed device profile answered by the host bridge, deployment settings in
// the environment and a stage whose frames deliver HTTP completions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/HostBridge.h"
#include "engine/storage/UserDefault.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageNetwork.h"
#include "game/analytics/AnalyticsCategory.h"
#include "game/analytics/kvAnalysis.h"
#include "game/analytics/kvAnalysisForAndroid.h"
#include "game/analytics/kvDataVector.h"

namespace testing_analytics {

// The client accepts this key and separator without a warning; ClientConfigTest checks that and
// uses the key as the text that must not leak.
constexpr const char* kKey = "k3y5ecr7";
constexpr const char* kSeparator = "~sep~!";
// The time the clock stands at from SetUp on, until a test calls restart.
constexpr time_t kLaunch = 1700000000;

// Neither the result of parse nor its error text is passed on, so callers must check the value for
// the fields they expect.
inline Json::Value parseJson(const std::string& text) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}

// The host's answers for the fixed profile.
inline std::map<std::string, std::string> fixedProfile() {
    // Each key is the host method's name: registerProfile registers the answer under it, and tests
    // look up the expected value by it. The phone model holds bytes outside ASCII.
    return {{"getDeviceID", "dev-42"},
            {"getAndroidVersion", "13"},
            {"getPhoneModel", "Pixel \xc3\x9c"},
            {"getOperator", "Orchard Mobile"},
            {"getAccess", "wifi"},
            {"getCountry", "AT"},
            {"getTimeZone", "Europe/Vienna"},
            {"getLanguage", "de"},
            {"getIMSI", "232010000000001"},
            {"getDeviceIDType", "android_id"},
            {"getPackageName", "com.korvane.orchardpop"},
            {"getVersion", "1.0.0"},
            {"getScreenResolution", "720x1280"},
            {"getChannelID", "c7"},
            {"getChannelType", "store"}};
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side apart. A folder
        // left by an earlier run with the same id is removed before use.
        m_dataDir =
            std::filesystem::temp_directory_path() / ("orchardpop-analytics-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        ::setenv("ORCHARDPOP_DATA_DIR", m_dataDir.c_str(), 1);
        ::setenv("ORCHARDPOP_ANALYTICS_KEY", kKey, 1);
        ::setenv("ORCHARDPOP_ANALYTICS_SEPARATOR", kSeparator, 1);
        // No server by default; a test that wants one sets the address before it starts the
        // client.
        setServerUrl("");
        engine::Clock::setFixed(kLaunch);
        registerProfile(fixedProfile());
        // Singletons left by an earlier test in this process would still hold its settings.
        dropProcessState();
    }

    void TearDown() override {
        // The singletons go while the folder, host answers and fixed clock are still there, so
        // their destruction does not run against a half-removed setup.
        dropProcessState();
        engine::HostBridge::clearNatives();
        engine::Clock::useSystemClock();
        ::unsetenv("ORCHARDPOP_ANALYTICS_URL");
        std::filesystem::remove_all(m_dataDir);
    }

    static void setServerUrl(const std::string& url) { ::setenv("ORCHARDPOP_ANALYTICS_URL", url.c_str(), 1); }

    static void registerProfile(const std::map<std::string, std::string>& answers) {
        // The new answers replace the old set, so a name left out of the map has no native, which
        // differs from one answering an empty string.
        engine::HostBridge::clearNatives();
        for (const auto& answer : answers) {
            // The lambda captures its own copy, since the map may be a temporary, as in SetUp, and
            // is gone when the host is asked.
            const std::string value = answer.second;
            engine::HostBridge::registerNative(
                kvAnalysisForAndroid::hostClassName(), answer.first, "()Ljava/lang/String;",
                [value](const std::vector<engine::HostValue>&) { return engine::HostValue::fromString(value); });
        }
    }

    // Everything a process keeps in memory goes; only the store's file stays.
    static void dropProcessState() {
        // The HTTP client goes before the analytics client whose reports it may still carry, and
        // the store goes after the client and the queue. Pointers taken from these singletons
        // earlier are invalid afterwards.
        engine::network::HttpClient::destroyInstance();
        kvAnalysis::purgesharedkvAnalysis();
        kvDataVector::purgesharedkvDataVector();
        engine::UserDefault::destroyInstance();
    }

    // What start-up does with the analytics client.
    static kvAnalysis* startUp() {
        // The log flag is cleared before gameLanched, so a test that wants log lines turns it on
        // after this returns.
        kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
        client->kvConfig();
        client->setKvIsdebug("false");
        client->setKvLogFlag(false);
        client->gameLanched();
        return client;
    }

    // A new process on the same device, started at `now`.
    kvAnalysis* restart(time_t now) {
        // The data folder and environment stay, so the new client finds what the old one saved.
        // The clock moves before the start, so the launch sees the new time.
        dropProcessState();
        engine::Clock::setFixed(now);
        return startUp();
    }

    // Returns false if reports are still in flight at the limit. The condition also holds when
    // nothing was sent, so true alone does not prove that a request was made.
    bool awaitAnswers(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return engine::testing::stepUntilAnswered(
            m_stage, [] { return kvAnalysis::sharedkvAnalysis()->getReportsInFlight() == 0; }, limit);
    }

    // A category with nothing stored reads as an empty string.
    static std::string stored(AnalyticsCategory category) {
        return engine::UserDefault::getInstance()->getStringForKey(analyticsCategoryName(category), "");
    }

    // One record in every category.
    static void pushOneOfEach(kvAnalysis* client) {
        // Some records go through the client, others straight to the shared queue or a free
        // function, so `client` should be the current shared instance.
        kvDataVector* queue = kvDataVector::sharedkvDataVector();
        client->game_start_push(1700000000);
        queue->push_vector_levels_info("1", "2", "1", "4", "60");
        client->items_info_push(1, 1, -1, 3, "GameScene", 1700000001);
        coins_info_push(2, 5, 12.5f);
        queue->push_vector_iap_info("1", "r", "o", "t", "ok", "1", "99", "EUR", "3", "GameScene", "5", "t");
        queue->push_vector_share_info("s", "3", "GameScene", "6");
        client->hero_info_push("h", 3, "won", 1700000007);
    }

    // Built before SetUp and destroyed after TearDown, so it outlives the singletons dropped
    // there.
    engine::testing::Stage m_stage;
    std::filesystem::path m_dataDir;
};

}  // namespace testing_analytics
