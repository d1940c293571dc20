/*
 * Checks what the analytics client takes from the environment and the host when it is configured,
 * and what it may write to the log. The log and settings tests run tables of cases, each with a
 * fresh client, because the address, key and separator are taken at configuration. They capture
 * log lines by swapping in a sink of their own around the call under test, then compare the number
 * of lines and search them for text that must not appear.
 */
#include "analytics/AnalyticsFixture.h"
#include "engine/base/Log.h"
#include "net/LocalHttpServer.h"

using namespace testing_analytics;

namespace {

// The key comes back unchanged from getKvPassWordMd5, and the debug and log values are those
// startUp sets after kvConfig.
TEST_F(AnalyticsTest, StartUpConfiguresTheClientFromSettingsAndHost) {
    kvAnalysis* client = startUp();
    EXPECT_EQ(client->getKvIsdebug(), "false");
    EXPECT_FALSE(client->getKvLogFlag());
    EXPECT_FALSE(client->getKvFlag());
    EXPECT_EQ(client->getKvSdk_version(), "5");
    EXPECT_EQ(client->getKvPassWordMd5(), kKey);
    EXPECT_EQ(client->get_idfv(), "");
    EXPECT_EQ(client->get_idfa(), "");
    EXPECT_EQ(client->get_os_type(), "android");

    // Pairs the client's value with the host method it should come from, so a failure names the
    // method.
    const std::pair<std::string, std::string> profile[] = {{client->getKvDeviceID(), "getDeviceID"},
                                                           {client->getKvOSversion(), "getAndroidVersion"},
                                                           {client->getKvPhoneModel(), "getPhoneModel"},
                                                           {client->getKvOperators(), "getOperator"},
                                                           {client->getKvAccess(), "getAccess"},
                                                           {client->getKvCountry(), "getCountry"},
                                                           {client->getKvTime_zone(), "getTimeZone"},
                                                           {client->getKvLanguage(), "getLanguage"},
                                                           {client->getKvImsi(), "getIMSI"},
                                                           {client->getKvDevice_id_type(), "getDeviceIDType"},
                                                           {client->getKvAppPackageName(), "getPackageName"},
                                                           {client->getKvVersion(), "getVersion"},
                                                           {client->getKvResolution(), "getScreenResolution"},
                                                           {client->getKvChannelID(), "getChannelID"},
                                                           {client->getKvChannelType(), "getChannelType"}};
    const auto answers = fixedProfile();
    for (const auto& field : profile) EXPECT_EQ(field.first, answers.at(field.second)) << field.second;
}

// Covers two kinds of missing answer: getIMSI has no native at all, while getPhoneModel has one
// that returns null. Both must read as empty without stopping the later queries.
TEST_F(AnalyticsTest, HostWithoutAQueryLeavesThatFieldEmptyAndConfigurationGoesOn) {
    auto answers = fixedProfile();
    answers.erase("getIMSI");
    registerProfile(answers);
    // Comes after registerProfile, which clears the natives and would remove this one; here it
    // takes the place of the profile's string answer.
    engine::HostBridge::registerNative(
        kvAnalysisForAndroid::hostClassName(), "getPhoneModel", "()Ljava/lang/String;",
        [](const std::vector<engine::HostValue>&) { return engine::HostValue::nullString(); });
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    // Called directly instead of through startUp, as the test needs the configuration but no
    // launch.
    client->kvConfig();
    EXPECT_EQ(client->getKvImsi(), "");
    EXPECT_EQ(client->getKvPhoneModel(), "") << "a null answer is empty";
    EXPECT_EQ(client->getKvDevice_id_type(), "android_id") << "the step after the missing one still ran";
    EXPECT_EQ(client->getKvChannelType(), "store");
    EXPECT_EQ(client->get_post_info()["imsi"].asString(), "") << "the empty field is still reported";
}

// Crosses the log switch with a server that accepts or refuses. The key must stay out of the log
// and the store in all four cases.
TEST_F(AnalyticsTest, UploadLogsOnlyWithTheLogSwitchOnAndNeverTheKey) {
    testing_net::LocalHttpServer server;
    // Answers each POST with "0", which the accepted case with the switch on expects back as "the
    // str is 0".
    server.routes().Post(
        ".*", [](const httplib::Request&, httplib::Response& response) { response.set_content("0", "text/plain"); });
    ASSERT_TRUE(server.start());
    // Gives the refused cases their address; a connection that fails shows up in the log as
    // response code 0.
    testing_net::LoopbackSocket refusing(false);

    struct Case {
        const char* name;
        bool logSwitch;
        bool reachable;
        // Texts to find in the captured lines, one per line and in this order. They may stand
        // anywhere in the line.
        std::vector<std::string> expectedStarts;
    };
    const Case cases[] = {
        {"switch off, accepted", false, true, {}},
        {"switch off, refused", false, false, {}},
        {"switch on, accepted",
         true,
         true,
         {"jsonData:{", "request type 1", "answer ------>oked", "response code: 200", "the str is 0"}},
        {"switch on, refused",
         true,
         false,
         {"jsonData:{", "request type 1", "answer ------>oked", "response code: 0", "error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before startUp, whose kvConfig takes the address.
        setServerUrl(c.reachable ? server.url() : refusing.url());
        kvAnalysis* client = startUp();
        // Lets reports from the launch finish before the sink goes in, so only the upload below is
        // captured.
        ASSERT_TRUE(awaitAnswers());
        client->setKvLogFlag(c.logSwitch);
        // Gives the upload a record to send.
        client->items_info_push(2, 1, -1, 5, "GameScene", kLaunch);

        std::vector<std::string> lines;
        engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        client->uploadRequest();
        ASSERT_TRUE(awaitAnswers());
        engine::setLogSink(previous);

        // An assert, not an expectation, because the loop below indexes expectedStarts by line
        // number and would run past its end if more lines came.
        ASSERT_EQ(lines.size(), c.expectedStarts.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find(c.expectedStarts[i]), std::string::npos) << lines[i];
        }
        for (const std::string& line : lines) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        // The store is searched too, names as well as values. With the switch off this is the
        // check that counts, since there are no log lines to search.
        for (const std::string& key : engine::UserDefault::getInstance()->allKeys()) {
            EXPECT_EQ(key.find(kKey), std::string::npos);
            EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(key.c_str()).find(kKey), std::string::npos)
                << key;
        }
        // The next case needs a client configured with its own address. Only memory is dropped;
        // the store's file carries over from case to case.
        dropProcessState();
    }
}

}  // namespace

namespace {

// The text "qz7" is planted in the bad keys and in the address that is not http, so finding it in
// a log line means a setting's value was printed. The host address is searched for in the same
// way.
TEST_F(AnalyticsTest, MisconfiguredSettingsAreNamedButNeverShown) {
    struct Case {
        const char* name;
        const char* url;
        const char* key;
        const char* separator;
        // Expected log lines. One line covers a case even when both the key and the separator are
        // wrong.
        size_t lines;
        // Whether the client still holds the address after kvConfig; when false it must be empty.
        // With no address set, both outcomes are the same empty string.
        bool keepsUrl;
    };
    const Case cases[] = {
        {"no address: nothing to warn about", "", "", "", 0, true},
        {"address and both set", "http://127.0.0.1:9/", kKey, kSeparator, 0, true},
        // An address without a key and separator of its own sends nothing.
        {"address without key or separator", "http://127.0.0.1:9/", "", "", 1, false},
        {"short key and separator", "http://127.0.0.1:9/", "qz7", "~~", 1, false},
        {"long key", "http://127.0.0.1:9/", "qz7toolongkey", kSeparator, 1, false},
        {"no separator", "http://127.0.0.1:9/", kKey, "", 1, false},
        {"not http", "ftp://127.0.0.1/qz7", kKey, kSeparator, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three settings are replaced in each round, so none carries over from the case
        // before. SetUp sets them again for the next test.
        setServerUrl(c.url);
        ::setenv("ORCHARDPOP_ANALYTICS_KEY", c.key, 1);
        ::setenv("ORCHARDPOP_ANALYTICS_SEPARATOR", c.separator, 1);
        std::vector<std::string> lines;
        engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
        client->kvConfig();
        // The sink refers to this round's `lines`, so the previous one returns before that vector
        // goes out of scope.
        engine::setLogSink(previous);
        EXPECT_EQ(lines.size(), c.lines);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("qz7"), std::string::npos) << line;
            EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
        }
        EXPECT_EQ(client->getKvSeverURL(), c.keepsUrl ? c.url : "");
        // Without this the next round would get the same client back, configured from this case.
        dropProcessState();
    }
}

}  // namespace
