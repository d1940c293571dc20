/*
 * Tests the report that the client builds and posts. Configuration fills the header fields, queued
 * records become the data part, and uploadRequest sends both as one signed JSON body. One test
 * receives the post on a local server and compares it byte for byte, while the others record
 * requests on the client side and need no listener. Recording and the address have to be set
 * before the client starts up, because start-up already sends the first report.
 */
#include <mutex>

#include "analytics/AnalyticsFixture.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/data/Base64.h"
#include "game/data/MD5.h"
#include "game/data/simpleEncode.h"
#include "net/LocalHttpServer.h"

using namespace testing_analytics;

namespace {

// The report of a fresh install with the fixed profile, launched at kLaunch;
// the signature is the MD5 of "dev-42_1700000000~sep~!com.korvane.orchardpop~sep~!k3y5ecr7".
const char* const kFreshReport =
    "{\"POST_DATA\":{\"game_start\":[{\"start_time\":\"1700000000\"}]},\"POST_INFO\":{\"MD5\":"
    "\"03c1fd4640dbbabe462f8bb74b22a427\",\"access\":\"wifi\",\"appname\":\"com.korvane.orchardpop\","
    "\"channel_id\":\"c7\",\"channel_type\":\"store\",\"country\":\"AT\",\"device_id\":\"dev-42\","
    "\"device_id_type\":\"android_id\",\"idfa\":\"\",\"idfv\":\"\",\"imsi\":\"232010000000001\",\"isdebug\":"
    "\"false\",\"language\":\"de\",\"operators\":\"Orchard Mobile\",\"os_type\":\"android\",\"os_version\":"
    "\"13\",\"phone_model\":\"Pixel \\u00dc\",\"post_device_time\":\"1700000000\",\"post_id\":"
    "\"dev-42_1700000000\",\"resolution\":\"720x1280\",\"sdk_version\":\"5\",\"time_zone\":\"Europe/Vienna\","
    "\"version\":\"1.0.0\"}}\n";

// Filled by the server's thread and read by the test, so all three lists are used only with the
// mutex held. Entry i of each list belongs to the same request.
struct Received {
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::vector<std::string> targets;
    std::vector<std::string> contentTypes;
};

TEST_F(AnalyticsTest, FreshInstallPostsTheByteExactSignedReportToExactlyTheAddress) {
    Received received;
    testing_net::LocalHttpServer server;
    // The route matches every path, so a post to a wrong address is still recorded and shows up in
    // the target check.
    server.routes().Post(".*", [&received](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(received.mutex);
        received.bodies.push_back(request.body);
        received.targets.push_back(request.target);
        received.contentTypes.push_back(request.get_header_value("Content-Type"));
        response.set_content("1", "text/plain");
    });
    ASSERT_TRUE(server.start());
    setServerUrl(server.url("/collect/v5?app=op"));
    engine::testing::recordHttpRequests(true);

    kvAnalysis* client = startUp();
    EXPECT_EQ(client->getLaunchTime(), static_cast<unsigned long>(kLaunch));
    ASSERT_TRUE(awaitAnswers());

    // The server's thread wrote these; the lock orders its writes before
    // these reads (the answer travelling through a socket does not, to a
    // race detector).
    std::lock_guard<std::mutex> lock(received.mutex);
    ASSERT_EQ(received.bodies.size(), 1u);
    EXPECT_EQ(received.bodies[0], kFreshReport);
    EXPECT_EQ(received.targets[0], "/collect/v5?app=op") << "posted to the configured address, nothing added";
    EXPECT_EQ(received.contentTypes[0], "application/json; charset=utf-8");

    const auto sent = engine::testing::recordedHttpRequests();
    // Checks the sending side as well: one request in all, so start-up does not post twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, engine::network::HttpRequest::Type::POST);
    EXPECT_EQ(sent[0].tag, "answer");
    EXPECT_EQ(sent[0].headers, std::vector<std::string>{"Content-Type: application/json; charset=utf-8"});
}

TEST_F(AnalyticsTest, FirstReportCarriesOnlyTheLaunchRecordEvenWhenTheClockMoves) {
    engine::testing::recordHttpRequests(true);
    setServerUrl("http://127.0.0.1:9/");  // discard port: nobody listens
    // The clock moves before start-up, so the launch record and the post_id must both show kLaunch
    // + 3600.
    engine::Clock::setFixed(kLaunch + 3600);
    startUp();

    const auto sent = engine::testing::recordedHttpRequests();
    ASSERT_EQ(sent.size(), 1u);
    const Json::Value report = parseJson(sent[0].body);
    const Json::Value& data = report["POST_DATA"];
    ASSERT_TRUE(data.isObject());
    // A new install has nothing else queued, and categories without records must be left out
    // rather than sent empty.
    EXPECT_EQ(data.getMemberNames(), std::vector<std::string>{"game_start"});
    ASSERT_EQ(data["game_start"].size(), 1u);
    EXPECT_EQ(data["game_start"][0].getMemberNames(), std::vector<std::string>{"start_time"});
    EXPECT_EQ(data["game_start"][0]["start_time"].asString(), std::to_string(kLaunch + 3600));
    EXPECT_EQ(report["POST_INFO"]["post_id"].asString(), "dev-42_" + std::to_string(kLaunch + 3600));
    // The request is still under way; waiting for it keeps its answer from arriving in a later
    // test.
    awaitAnswers();
}

TEST_F(AnalyticsTest, WithoutAnAddressNothingIsSentAndRecordsStayQueued) {
    engine::testing::recordHttpRequests(true);
    startUp();
    // The second start, 60 seconds later, adds its own record behind the first, which was kept
    // because nothing was sent.
    restart(kLaunch + 60);
    EXPECT_TRUE(engine::testing::recordedHttpRequests().empty());
    EXPECT_EQ(stored(AnalyticsCategory::GameStart),
              "[{\"start_time\":\"1700000000\"},{\"start_time\":\"1700000060\"}]\n");
}

TEST_F(AnalyticsTest, AnAddressThatIsNotHttpIsNeverUsed) {
    engine::testing::recordHttpRequests(true);
    setServerUrl("file:///etc/passwd");
    kvAnalysis* client = startUp();
    // The address is dropped during configuration, so the client is left as if none had been set.
    EXPECT_EQ(client->getKvSeverURL(), "");
    EXPECT_TRUE(engine::testing::recordedHttpRequests().empty());
}

TEST_F(AnalyticsTest, EmptyQueueReportsNullData) {
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    // With no records the data is null, not an empty object, and the compact text below must show
    // that as well.
    EXPECT_TRUE(client->get_post_data().isNull());
    Json::Value report(Json::objectValue);
    report["POST_DATA"] = client->get_post_data();
    EXPECT_EQ(AnalyticsJson::compact(report), "{\"POST_DATA\":null}\n");
}

// With the protection switch set, the report's two members and the header's
// names are hidden behind kvMD5Encode and the values behind kvToEncode, while
// the categories keep their own names and the signature stays plain hex.
TEST_F(AnalyticsTest, ProtectedReportHidesNamesAndValuesButKeepsCategoryNames) {
    // Names go through a hash and cannot be turned back, so a reader has to compute the same
    // hidden name to find a member. Values skip the MD5 step and are only encoded.
    const auto hiddenKey = [](const std::string& name) { return Base64Encode(MD5::hex(simple_encode(name))); };
    const auto hiddenValue = [](const std::string& value) { return Base64Encode(simple_encode(value)); };
    engine::testing::recordHttpRequests(true);
    setServerUrl("http://127.0.0.1:9/");  // discard port: nobody listens
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    // This has to follow kvConfig, which sets the flag to false, and precede the push, because a
    // record's names and values are hidden when it is queued.
    client->setKvFlag(true);
    client->items_info_push(1, 1, -1, 3, "GameScene", kLaunch);
    client->uploadRequest();

    const auto sent = engine::testing::recordedHttpRequests();
    ASSERT_EQ(sent.size(), 1u);
    const Json::Value report = parseJson(sent[0].body);
    // jsoncpp returns member names sorted, so this order is that of the hidden names, not of the
    // plain ones.
    EXPECT_EQ(report.getMemberNames(), (std::vector<std::string>{hiddenKey("POST_DATA"), hiddenKey("POST_INFO")}));
    const Json::Value& data = report[hiddenKey("POST_DATA")];
    // uploadRequest is called directly, without a launch, so no game_start record joins the list.
    EXPECT_EQ(data.getMemberNames(), std::vector<std::string>{"items_info"});
    ASSERT_EQ(data["items_info"].size(), 1u);
    EXPECT_EQ(data["items_info"][0][hiddenKey("usetype")].asString(), hiddenValue("-1"));
    EXPECT_EQ(data["items_info"][0][hiddenKey("scene")].asString(), hiddenValue("GameScene"));

    const Json::Value& info = report[hiddenKey("POST_INFO")];
    // The same 23 fields as in the plain report above, so hiding the names neither drops nor
    // merges one.
    EXPECT_EQ(info.size(), 23u);
    EXPECT_EQ(info[hiddenKey("os_type")].asString(), hiddenValue("android"));
    EXPECT_EQ(info[hiddenKey("post_id")].asString(), hiddenValue("dev-42_1700000000"));
    // The signed text is the post_id, the package name and the key, joined by the separator. The
    // post_id is itself the device id, an underscore and the time.
    EXPECT_EQ(info[hiddenKey("MD5")].asString(),
              MD5::hex(std::string("dev-42_1700000000") + kSeparator + "com.korvane.orchardpop" + kSeparator + kKey))
        << "the signature is made of the raw fields and sent as it is";
    awaitAnswers();
}

}  // namespace
