/*
 * Tests the record queue from a push to the stored text and back. A push goes through the client
 * or straight to the queue object, which adds a record to its category and writes the whole list
 * to UserDefault as one line of JSON. dropProcessState stands for the end of a process: the next
 * shared client has to rebuild its lists from the stored text. Tests that plant stored text
 * therefore write it first and then drop the state. The client's protection switch decides whether
 * keys and values are stored plain or hidden.
 */
#include "analytics/AnalyticsFixture.h"
#include "engine/base/Log.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/analytics/AnalyticsRecordQueue.h"

using namespace testing_analytics;

namespace {

// The record that items_info_push(1, 1, -1, 3, "GameScene", kLaunch) must produce. Member names
// come out in sorted order and numbers are kept as text.
const char* const kBombRecord =
    "{\"id\":\"1\",\"level\":\"3\",\"num\":\"1\",\"scene\":\"GameScene\",\"time\":\"1700000000\",\"usetype\":\"-1\"}";

TEST_F(AnalyticsTest, ItemRecordsAreStoredAsOneLineArraysInPushOrder) {
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    client->items_info_push(1, 1, -1, 3, "GameScene", kvAnalysis::getTime_stamp());
    EXPECT_EQ(stored(AnalyticsCategory::Items), std::string("[") + kBombRecord + "]\n");

    // A paid use of the same item an hour later differs only in its time.
    engine::Clock::advance(3600);
    client->items_info_push(1, 1, -1, 3, "GameScene", kvAnalysis::getTime_stamp());
    std::string second = kBombRecord;
    // The time has ten digits, so it can be swapped in place: 1700000000 + 3600 = 1700003600.
    second.replace(second.find("1700000000"), 10, "1700003600");
    EXPECT_EQ(stored(AnalyticsCategory::Items), std::string("[") + kBombRecord + "," + second + "]\n");

    // The next process starts from what was stored.
    dropProcessState();
    // The size is read without a new kvConfig, so the stored list is available from the shared
    // client without configuration.
    EXPECT_EQ(kvAnalysis::sharedkvAnalysis()->get_items_info().size(), 2u);
}

TEST_F(AnalyticsTest, EveryCategoryRecordsItsMembersAsText) {
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    client->gameLanched();
    // Five arguments give six members: stp is not passed in but shows the fixed clock's
    // 1700000000, while runtime is the last argument.
    client->levels_info_push(10, 20, 1, 4, 10);
    client->hero_info_push("knight", -2, "won", 30);
    client->items_info_push(-7, 1, -1, 3, "GameScene", 40);
    // This method takes text and expects rec as its second argument, whereas the client's
    // iap_info_push takes it sixth.
    kvDataVector::sharedkvDataVector()->push_vector_iap_info("1", "rec", "o1", "t1", "ok", "paid", "99", "EUR", "3",
                                                             "GameScene", "50", "gem");
    kvDataVector::sharedkvDataVector()->push_vector_share_info("fb", "3", "GameScene", "60");

    EXPECT_EQ(stored(AnalyticsCategory::Levels),
              "[{\"end\":\"20\",\"flag\":\"1\",\"level\":\"4\",\"runtime\":\"10\",\"start\":\"10\",\"stp\":"
              "\"1700000000\"}]\n");
    EXPECT_EQ(stored(AnalyticsCategory::Hero),
              "[{\"id\":\"knight\",\"level\":\"-2\",\"state\":\"won\",\"time\":\"30\"}]\n");
    EXPECT_EQ(client->get_items_info()[0]["id"].asString(), "-7");
    EXPECT_EQ(stored(AnalyticsCategory::Iap),
              "[{\"currency\":\"EUR\",\"items\":\"1\",\"level\":\"3\",\"money\":\"99\",\"order_id\":\"o1\","
              "\"rec\":\"rec\",\"results\":\"ok\",\"scene\":\"GameScene\",\"state\":\"paid\",\"time\":\"50\","
              "\"trade_id\":\"t1\",\"type\":\"gem\"}]\n");
    EXPECT_EQ(stored(AnalyticsCategory::Share),
              "[{\"id\":\"fb\",\"level\":\"3\",\"scene\":\"GameScene\",\"time\":\"60\"}]\n");
}

TEST_F(AnalyticsTest, PurchaseArgumentsLandUnderTheirOwnNames) {
    // The sixth argument is "rec", the fifth "state": a swap would go unseen
    // with equal values, so every value differs.
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    client->iap_info_push(4, "order", "trade", "results", "state", "rec", 299, "USD", 8, "Shop", 77, "type");
    const Json::Value record = client->get_iap_info()[0];
    const std::map<std::string, std::string> expected = {
        {"items", "4"},     {"order_id", "order"}, {"trade_id", "trade"}, {"results", "results"},
        {"state", "state"}, {"rec", "rec"},        {"money", "299"},      {"currency", "USD"},
        {"level", "8"},     {"scene", "Shop"},     {"time", "77"},        {"type", "type"}};
    // The sizes are compared first because the loop below looks only at expected names and would
    // not notice an extra member.
    ASSERT_EQ(record.size(), expected.size());
    for (const auto& member : expected) EXPECT_EQ(record[member.first].asString(), member.second) << member.first;
}

TEST_F(AnalyticsTest, CoinTimesAreTruncatedTowardZero) {
    struct Case {
        float time;
        const char* stored;
    };
    // 12.9 loses its fraction and becomes "12". A time below zero ends at "0": -3.5 is not stored
    // as "-3".
    const Case cases[] = {{12.9f, "12"}, {0.99f, "0"}, {-3.5f, "0"}, {1024.0f, "1024"}};
    kvAnalysis::sharedkvAnalysis()->kvConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Each case expects a list of exactly one record, so the one from the previous case has to
        // go first.
        kvDataVector::sharedkvDataVector()->clearCategory(AnalyticsCategory::Coins);
        coins_info_push(-2, 5, c.time);
        EXPECT_EQ(stored(AnalyticsCategory::Coins),
                  std::string("[{\"id\":\"-2\",\"num\":\"5\",\"time\":\"") + c.stored + "\"}]\n");
    }
}

TEST_F(AnalyticsTest, StoredTextThatIsNotARecordListCountsAsNoRecords) {
    // In turn: text that is no JSON, an object instead of a list, a string that merely contains
    // brackets, a list cut off in the middle, and a bare number.
    const char* const texts[] = {"garbage", "{\"id\":\"1\"}", "\"[]\"", "[{\"id\":", "42"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::UserDefault::getInstance()->setStringForKey("items_info", text);
        dropProcessState();
        std::vector<std::string> lines;
        // The sink holds a reference to lines, which lives for one pass of the loop, so the
        // previous sink must be put back before the pass ends.
        engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
        client->kvConfig();
        EXPECT_TRUE(client->get_items_info().isNull());
        // A list that could not be read must not appear in the report as an empty or null
        // category.
        EXPECT_FALSE(client->get_post_data().isMember("items_info"));
        // The next push starts a new list and overwrites the damaged text, so the category
        // recovers without further help.
        client->items_info_push(1, 1, -1, 3, "GameScene", kLaunch);
        engine::setLogSink(previous);
        EXPECT_EQ(stored(AnalyticsCategory::Items), std::string("[") + kBombRecord + "]\n");
        EXPECT_FALSE(lines.empty()) << "a damaged list is worth one log line";
    }
}

TEST_F(AnalyticsTest, ProtectionSwitchHidesKeysAndValues) {
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    EXPECT_EQ(client->kvToEncode("abc"), "abc");
    EXPECT_EQ(client->kvMD5Encode("abc"), "abc");
    EXPECT_EQ(client->loadDataFromLocal("never-stored"), "");

    // The switch is set after kvConfig because configuration itself sets the flag to false.
    client->setKvFlag(true);
    for (const char* text : {"abc", "", "a much longer text with spaces"}) {
        // The length does not depend on the input: an MD5 in hex has 32 characters, and Base64
        // turns 32 bytes into 11 groups of 4, which is 44.
        EXPECT_EQ(client->kvMD5Encode(text).size(), 44u) << text;
    }
    EXPECT_NE(client->kvToEncode("abc"), "abc");
    client->savedataToLocal("secret-key", "secret-value");
    EXPECT_EQ(client->loadDataFromLocal("secret-key"), "secret-value");
    EXPECT_EQ(kvDataVector::sharedkvDataVector()->loadDataFromLocal("secret-key"), "secret-value")
        << "the queue reads the client's switch";
    // Searches everything stored, not just the entry written above, so a plain copy left under
    // some other key would be found too.
    for (const std::string& key : engine::UserDefault::getInstance()->allKeys()) {
        EXPECT_EQ(key.find("secret"), std::string::npos) << key;
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(key.c_str()).find("secret"), std::string::npos);
    }
    client->setKvFlag(false);
    // The entry still exists, but under its hidden name, so a lookup by the plain name finds
    // nothing.
    EXPECT_EQ(client->loadDataFromLocal("secret-key"), "") << "plain reads use the plain key";
}

TEST_F(AnalyticsTest, AStoredListWithCommentsIsWrittenBackAsPlainJson) {
    // The JSON reader can keep comments with the values it parses. One that was written back would
    // break the expected one-line form, so the text after the push must hold none.
    engine::UserDefault::getInstance()->setStringForKey(
        "items_info", std::string("[ /* carried over */ ") + kBombRecord + " ] // the end\n");
    dropProcessState();
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    client->items_info_push(1, 1, -1, 3, "GameScene", kLaunch);
    EXPECT_EQ(stored(AnalyticsCategory::Items), std::string("[") + kBombRecord + "," + kBombRecord + "]\n");
    dropProcessState();
    EXPECT_EQ(kvAnalysis::sharedkvAnalysis()->get_items_info().size(), 2u) << "the next start reads both";
}

TEST_F(AnalyticsTest, PushesWriteThroughWithoutASyncAndKeepTheNewestRecords) {
    // A queue already at its bound, stored by an earlier process.
    const size_t bound = AnalyticsRecordQueue::kMaxRecords;
    std::string full = "[";
    // Each record gets its own time, 1600000000 + i, so a record's time later tells which position
    // it had in the full list.
    for (size_t i = 0; i < bound; ++i) {
        std::string record = kBombRecord;
        record.replace(record.find("1700000000"), 10, std::to_string(1600000000 + i));
        full += (i == 0 ? "" : ",") + record;
    }
    engine::UserDefault::getInstance()->setStringForKey("items_info", full + "]\n");
    dropProcessState();

    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    size_t syncs = 0;
    // Only Flush events count; the writes themselves also reach UserDefault but are not what is
    // measured.
    engine::UserDefault::getInstance()->setListener([&syncs](const engine::UserDefault::Event& event) {
        if (event.kind == engine::UserDefault::Event::Kind::Flush) ++syncs;
    });
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    // Two pushes into a full list must drop two records, but the log line about the bound may come
    // only once. The game_start push adds a category that is not full, which must not log or flush
    // either.
    client->items_info_push(2, 1, -1, 3, "GameScene", kLaunch);
    client->items_info_push(3, 1, -1, 3, "GameScene", kLaunch + 1);
    client->game_start_push(kLaunch);
    engine::setLogSink(previous);
    // The listener refers to the local syncs, so it must not outlive this test.
    engine::UserDefault::getInstance()->setListener({});

    EXPECT_EQ(syncs, 0u);
    ASSERT_EQ(lines.size(), 1u) << "one line when the bound is first reached";
    EXPECT_NE(lines[0].find("items_info"), std::string::npos) << lines[0];
    const Json::Value items = client->get_items_info();
    ASSERT_EQ(items.size(), bound);
    // Times 1600000000 and 1600000001 were dropped from the front, so the list now begins with
    // 1600000002.
    EXPECT_EQ(items[0]["time"].asString(), "1600000002") << "the two oldest went";
    EXPECT_EQ(items[static_cast<Json::ArrayIndex>(bound - 1)]["id"].asString(), "3");
    // The stored text is exactly the writer's form of what is queued.
    EXPECT_EQ(stored(AnalyticsCategory::Items), AnalyticsJson::compact(items));
    dropProcessState();
    EXPECT_EQ(kvAnalysis::sharedkvAnalysis()->get_items_info(), items);
}

}  // namespace
