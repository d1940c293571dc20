/*
 * Checks what happens to queued analytics records when the data server answers an upload: records
 * leave the queue only after a successful transfer whose body is exactly "0". A local HTTP server
 * records each posted body and can hold its answers, so a test can push more records or send more
 * reports while earlier ones are in flight. The server's handlers run beside the test thread, so
 * both sides share the server's state under one mutex and one condition variable. A test that
 * holds answers waits for the arrival it depends on, then releases it before waiting for the
 * client to settle.
 */
#include <condition_variable>
#include <mutex>

#include "analytics/AnalyticsFixture.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "net/LocalHttpServer.h"

using namespace testing_analytics;

namespace {

// A data server whose answer the test chooses, and that can hold its
// answers back until the test lets them go.
class AnswerServer {
public:
    AnswerServer() {
        m_server.routes().Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_bodies.push_back(request.body);
            // Arrivals are numbered from 1 over the server's whole life, so the first release(1)
            // frees the first report and a second release(1) frees the second.
            const size_t index = m_bodies.size();
            m_changed.notify_all();
            // The wait gives up the mutex, so further reports can arrive and the test can inspect
            // them meanwhile. After ten seconds the answer goes out anyway, so a missing release
            // cannot hang the run.
            m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return !m_holding || m_released >= index; });
            // Status and text are read after the wait, so a report already held gets what answer()
            // set last before it was let go.
            response.status = m_status;
            response.set_content(m_answer, "text/plain");
        });
        m_server.start();
    }
    // Held handlers are let go before the server stops, or they could sit out their ten seconds.
    // The inner block ends the lock before stop(), because a woken handler needs the mutex to
    // finish.
    ~AnswerServer() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_holding = false;
            m_changed.notify_all();
        }
        m_server.stop();
    }

    std::string url() const { return m_server.url("/"); }
    void answer(int status, const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status = status;
        m_answer = text;
    }
    // Answers are held back until released (in arrival order).
    void holdAnswers() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = true;
        // Only the release count restarts; the arrival count does not. Holding therefore belongs
        // before the first request: after two arrivals, the next report would need three releases.
        m_released = 0;
    }
    void release(size_t count) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Releases add up and may be given ahead of the arrival they cover.
        m_released += count;
        m_changed.notify_all();
    }
    // The count is the total since construction, not the number of new arrivals. The result is
    // false if ten seconds pass without reaching it.
    bool awaitArrivals(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_bodies.size() >= count; });
    }
    // Returns a copy taken under the lock, so the test can read it while handlers go on appending.
    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bodies;
    }

private:
    // Declared first and so destroyed last, after the mutex and the bodies its handlers use. The
    // destructor therefore has to stop it explicitly.
    testing_net::LocalHttpServer m_server;
    std::mutex m_mutex;
    // Serves two kinds of waiter, held handlers and awaitArrivals(), so each change must notify
    // all: waking one could pick a waiter whose condition is still false.
    std::condition_variable m_changed;
    std::vector<std::string> m_bodies;
    bool m_holding = false;
    size_t m_released = 0;
    int m_status = 200;
    std::string m_answer = "0";
};

// Reads the persistent store rather than the client's memory; a category with no entry reads as an
// empty text.
std::map<AnalyticsCategory, std::string> storedCategories() {
    std::map<AnalyticsCategory, std::string> texts;
    for (AnalyticsCategory category : kAnalyticsCategories) {
        texts[category] = engine::UserDefault::getInstance()->getStringForKey(analyticsCategoryName(category), "");
    }
    return texts;
}

TEST_F(AnalyticsTest, OnlyTheExactAnswerZeroEmptiesTheQueue) {
    struct Case {
        const char* name;
        int status;
        std::string answer;
        bool refused;
        bool empties;
    };
    // The rows around "0" show that the body is neither trimmed nor searched, and the 500 row that
    // a right body does not make up for a failed status. In the refused row, status and answer
    // play no part because the server is never contacted.
    const Case cases[] = {
        {"0", 200, "0", false, true},
        {"0 and a newline", 200, "0\n", false, false},
        {"space before 0", 200, " 0", false, false},
        {"OK", 200, "OK", false, false},
        {"empty answer", 200, "", false, false},
        {"server error saying 0", 500, "0", false, false},
        {"connection refused", 200, "0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerServer server;
        server.answer(c.status, c.answer);
        testing_net::LoopbackSocket refusing(false);
        setServerUrl(c.refused ? refusing.url() : server.url());

        kvAnalysis* client = startUp();
        // The start-up report has to be settled first, or its answer could arrive later and change
        // the queue between the two snapshots.
        ASSERT_TRUE(awaitAnswers());
        pushOneOfEach(client);
        const auto before = storedCategories();
        // Without a record in each category, the later checks for emptiness would prove nothing.
        for (const auto& category : before) ASSERT_FALSE(category.second.empty());

        client->uploadRequest();
        ASSERT_TRUE(awaitAnswers());
        const auto after = storedCategories();
        for (AnalyticsCategory category : kAnalyticsCategories) {
            SCOPED_TRACE(analyticsCategoryName(category));
            if (c.empties) {
                EXPECT_EQ(after.at(category), "");
                EXPECT_TRUE(kvDataVector::sharedkvDataVector()->records(category).isNull());
            } else {
                EXPECT_EQ(after.at(category), before.at(category));
            }
        }
        // The stored state is what the next process sees.
        dropProcessState();
        // The store is opened afresh here, so this compares what reached the file, not what was
        // cached.
        EXPECT_EQ(storedCategories(), after);
        for (AnalyticsCategory category : kAnalyticsCategories) {
            // Refused rows leave their records stored; clearing them keeps the next row from
            // starting with this one's queue.
            engine::UserDefault::getInstance()->setStringForKey(analyticsCategoryName(category), "");
        }
    }
}

TEST_F(AnalyticsTest, AfterAStartWithoutNetworkTheNextStartCarriesEverything) {
    testing_net::LoopbackSocket refusing(false);
    setServerUrl(refusing.url());
    kvAnalysis* client = startUp();
    ASSERT_TRUE(awaitAnswers());
    client->items_info_push(1, 1, -1, 3, "GameScene", kLaunch + 10);
    client->items_info_push(3, 1, -1, 3, "GameScene", kLaunch + 20);

    AnswerServer server;
    setServerUrl(server.url());
    // The second launch happens 100 seconds after the first and sends the only report this server
    // sees. It must carry both launch records, oldest first, and both items.
    restart(kLaunch + 100);
    ASSERT_TRUE(awaitAnswers());

    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 1u);
    const Json::Value data = parseJson(bodies[0])["POST_DATA"];
    // Json::Value lists member names in sorted order, and categories without records are absent
    // from the report.
    EXPECT_EQ(data.getMemberNames(), (std::vector<std::string>{"game_start", "items_info"}));
    ASSERT_EQ(data["game_start"].size(), 2u);
    EXPECT_EQ(data["game_start"][0]["start_time"].asString(), std::to_string(kLaunch));
    EXPECT_EQ(data["game_start"][1]["start_time"].asString(), std::to_string(kLaunch + 100));
    ASSERT_EQ(data["items_info"].size(), 2u);
    EXPECT_EQ(data["items_info"][0]["id"].asString(), "1");
    EXPECT_EQ(data["items_info"][1]["id"].asString(), "3");
    // Accepted: nothing left.
    for (AnalyticsCategory category : kAnalyticsCategories) EXPECT_EQ(stored(category), "");
}

TEST_F(AnalyticsTest, RecordsPushedWhileReportsAreInFlightSurviveTheirAcceptance) {
    AnswerServer server;
    server.holdAnswers();
    setServerUrl(server.url());

    kvAnalysis* client = startUp();  // report A: the launch record
    ASSERT_TRUE(server.awaitArrivals(1));
    client->items_info_push(1, 1, -1, 3, "GameScene", kLaunch + 1);
    client->uploadRequest();  // report B: launch record and first item
    ASSERT_TRUE(server.awaitArrivals(2));
    client->items_info_push(2, 1, -1, 3, "GameScene", kLaunch + 2);
    EXPECT_EQ(client->getReportsInFlight(), 2u);

    server.release(1);  // A is accepted
    // B is still held, so the wait is for the in-flight count to drop from 2 to 1, not for all
    // answers.
    ASSERT_TRUE(engine::testing::stepUntilAnswered(m_stage, [client] { return client->getReportsInFlight() == 1; }));
    EXPECT_EQ(stored(AnalyticsCategory::GameStart), "");
    // Item 1 is still queued although B carries it: sending removes nothing, only acceptance does.
    EXPECT_EQ(kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Items).size(), 2u);

    server.release(1);  // B is accepted
    ASSERT_TRUE(awaitAnswers());
    EXPECT_EQ(stored(AnalyticsCategory::GameStart), "");
    // Accepting B removes item 1 alone. The time is kLaunch + 2, numbers are stored as strings,
    // and the text ends in a newline, so a change of JSON writer settings would show here.
    EXPECT_EQ(stored(AnalyticsCategory::Items),
              "[{\"id\":\"2\",\"level\":\"3\",\"num\":\"1\",\"scene\":\"GameScene\",\"time\":\"1700000002\","
              "\"usetype\":\"-1\"}]\n");

    // What B carried is gone, what came after it is in the next report.
    server.release(1);
    client->uploadRequest();
    ASSERT_TRUE(awaitAnswers());
    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 3u);
    const Json::Value data = parseJson(bodies[2])["POST_DATA"];
    EXPECT_EQ(data.getMemberNames(), std::vector<std::string>{"items_info"});
    EXPECT_EQ(data["items_info"][0]["id"].asString(), "2");
}

TEST_F(AnalyticsTest, ARecordTravelsInOneReportAtATimeAndAgainOnlyAfterItsReportFailed) {
    AnswerServer server;
    server.holdAnswers();
    setServerUrl(server.url());
    // Flattens a report into entries such as "items_info:1". Launch records have no id, so their
    // start_time is used instead. The index counts from 0 in arrival order, and the report must
    // have arrived already.
    const auto carried = [&server](size_t report) {
        std::vector<std::string> names;
        const Json::Value data = parseJson(server.bodies()[report])["POST_DATA"];
        for (const std::string& category : data.getMemberNames()) {
            for (const Json::Value& record : data[category]) {
                names.push_back(category + ":" + record.get("id", record.get("start_time", "")).asString());
            }
        }
        return names;
    };

    kvAnalysis* client = startUp();  // report A: the launch record
    ASSERT_TRUE(server.awaitArrivals(1));
    client->items_info_push(1, 1, -1, 3, "GameScene", kLaunch + 1);
    client->uploadRequest();  // report B: only the item, A carries the launch
    ASSERT_TRUE(server.awaitArrivals(2));
    EXPECT_EQ(carried(0), std::vector<std::string>{"game_start:1700000000"});
    EXPECT_EQ(carried(1), std::vector<std::string>{"items_info:1"});

    // A is already waiting but has not read its answer yet, so it gets "1". B stays held and later
    // reads the "0" set below.
    server.answer(200, "1");  // A is refused
    server.release(1);
    // A's answer must be handled before the next upload, since its launch record becomes available
    // again only then. It also ensures A has read "1" before the answer changes.
    ASSERT_TRUE(engine::testing::stepUntilAnswered(m_stage, [client] { return client->getReportsInFlight() == 1; }));
    client->uploadRequest();  // report C: the launch record again, not the item B carries
    ASSERT_TRUE(server.awaitArrivals(3));
    EXPECT_EQ(carried(2), std::vector<std::string>{"game_start:1700000000"});

    server.answer(200, "0");
    // Raises the total from 1 to 3, which covers arrivals 2 and 3 together.
    server.release(2);  // B and C are accepted
    ASSERT_TRUE(awaitAnswers());
    for (AnalyticsCategory category : kAnalyticsCategories) EXPECT_EQ(stored(category), "");
    EXPECT_EQ(server.bodies().size(), 3u);
}

TEST_F(AnalyticsTest, UploadSuccEmptiesEveryCategory) {
    kvAnalysis* client = startUp();
    pushOneOfEach(client);
    client->uploadSucc();
    for (AnalyticsCategory category : kAnalyticsCategories) {
        EXPECT_EQ(stored(category), "");
        EXPECT_TRUE(kvDataVector::sharedkvDataVector()->records(category).isNull());
    }
    // Emptying must leave a queue that still accepts records: the count is 1, with nothing old
    // coming back.
    client->items_info_push(1, 1, -1, 3, "GameScene", kLaunch);
    EXPECT_EQ(kvDataVector::sharedkvDataVector()->records(AnalyticsCategory::Items).size(), 1u);
}

// A completion handed over directly, as the HTTP client would: only a
// successful transfer whose body is exactly "0" empties the queue, and a
// missing response is ignored.
TEST_F(AnalyticsTest, CompletionHandlerActsOnlyOnASuccessfulExactZero) {
    struct Case {
        const char* name;
        bool succeed;
        long code;
        std::string body;
        bool empties;
    };
    // The last row gives its length explicitly, because building the string from the literal alone
    // would stop at the NUL and make it equal to "0".
    const Case cases[] = {
        {"accepted", true, 200, "0", true},
        {"failed transfer with a zero body", false, 500, "0", false},
        {"other answer", true, 200, "00", false},
        {"empty answer", true, 204, "", false},
        {"zero with a NUL after it", true, 200, std::string("0\0", 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only configuration runs here, not start-up, so the completions handed over below are the
        // ones under test.
        kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
        client->kvConfig();
        pushOneOfEach(client);

        client->uploadRequest_Finished(nullptr, nullptr);
        EXPECT_FALSE(stored(AnalyticsCategory::GameStart).empty()) << "no response object changes nothing";

        auto* request = new engine::network::HttpRequest();
        request->setRequestType(engine::network::HttpRequest::Type::POST);
        request->setTag("answer");
        auto* response = new engine::network::HttpResponse(request);
        response->setSucceed(c.succeed);
        response->setResponseCode(c.code);
        // Copies the exact byte range, so an embedded NUL reaches the handler.
        response->setResponseData(std::vector<char>(c.body.begin(), c.body.end()));
        client->uploadRequest_Finished(nullptr, response);
        response->release();
        request->release();

        for (AnalyticsCategory category : kAnalyticsCategories) {
            EXPECT_EQ(stored(category).empty(), c.empties) << analyticsCategoryName(category);
        }
        // The next row gets a newly created client and must configure it again.
        dropProcessState();
    }
}

}  // namespace
