/*
 * Drives the shared HTTP client against loopback servers and checks what its completions promise:
 * when they run, on which thread, with what result, and when the request's target is let go. A
 * test sends through the fixture, or builds the request by hand when it needs headers, then steps
 * frames until the captured outcome says that it ran. The client is one instance per process, so
 * the fixture destroys it before and after each test. Server handlers run on other threads, so
 * state that they write is guarded by a mutex or is atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageNetwork.h"
#include "net/LocalHttpServer.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using testing_net::LocalHttpServer;
using testing_net::LoopbackSocket;

namespace {

// A target that the request must keep alive until its callback has run.
class Target : public engine::Ref {
public:
    Target() = default;
};

// What one completion saw.
struct Outcome {
    bool ran = false;
    // Counted apart from `ran`, so that a second completion of the same request would show.
    int calls = 0;
    bool onGameThread = false;
    bool succeed = false;
    // Starts at -1 because 0 is a real result here: the code of a request that got no HTTP answer.
    long code = -1;
    std::vector<char> data;
    std::string error;
    std::string tag;
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    HttpClient* sender = nullptr;
};

class HttpClientTest : public ::testing::Test {
protected:
    // A later getInstance() makes a new client, so a setting such as the 400 ms timeout in one
    // test does not carry over to the next. The test body runs on the same thread as SetUp, which
    // makes this id the one to compare completions with.
    void SetUp() override {
        HttpClient::destroyInstance();
        m_gameThread = std::this_thread::get_id();
    }
    void TearDown() override { HttpClient::destroyInstance(); }

    // Frames until done() or the wall-clock limit; returns how many ran.
    unsigned long runFramesUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        unsigned long frames = 0;
        // The predicate doubles as the frame counter: the comma expression adds one and yields
        // false, so the count rises once per check that finds done() false. If done() first holds
        // at the fourth check the result is 3, and if it holds at once the result is 0.
        engine::testing::stepUntilAnswered(
            m_stage, [&] { return done() || (++frames, false); }, limit);
        return frames;
    }

    // Sends a request whose completion fills `outcome`.
    void send(HttpRequest::Type type, const std::string& url, Outcome& outcome, engine::Ref* target = nullptr,
              const std::string& body = std::string()) {
        // The new request starts with one reference, owned here and given up right after send().
        // The client holds its own, since the callback still reads the tag and type from the
        // request. `outcome` is captured by reference and must outlive the callback.
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag("probe");
        // The size is passed explicitly so that zero bytes inside the body survive; an empty body
        // leaves the request without data.
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        const std::thread::id gameThread = m_gameThread;
        request->setResponseCallback(target, [&outcome, gameThread](HttpClient* sender, HttpResponse* response) {
            outcome.ran = true;
            ++outcome.calls;
            outcome.onGameThread = std::this_thread::get_id() == gameThread;
            outcome.succeed = response->isSucceed();
            outcome.code = response->getResponseCode();
            // Data and texts are copied out, so later checks do not depend on the response still
            // existing.
            outcome.data = response->getResponseData();
            outcome.error = response->getErrorBuffer();
            outcome.tag = response->getHttpRequest()->getTag();
            outcome.type = response->getHttpRequest()->getRequestType();
            outcome.sender = sender;
        });
        HttpClient::getInstance()->send(request);
        request->release();
    }

    // Also returns when the 10 s limit passes without a completion, so callers assert `ran` before
    // they look at anything else.
    void await(const Outcome& outcome) {
        runFramesUntil([&outcome] { return outcome.ran; });
    }

    // A member outlives TearDown(), so the client is destroyed while the stage still exists.
    engine::testing::Stage m_stage;
    std::thread::id m_gameThread;
};

// The length is needed because of the zero byte: 4 + 1 + 4 + 2 = 11 bytes, where a plain C string
// would end after "head". The bytes 0xff and 0x01 would expose any text conversion on the way.
const std::string kBytes = std::string("head\0tail\xff\x01", 11);

TEST_F(HttpClientTest, OkAnswerArrivesByteExactOnTheGameThreadAndReleasesTheTarget) {
    LocalHttpServer server;
    server.routes().Get("/bytes", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kBytes, "application/octet-stream");
    });
    ASSERT_TRUE(server.start());

    auto* target = new Target();
    Outcome outcome;
    send(HttpRequest::Type::GET, server.url("/bytes"), outcome, target);
    // One reference comes from `new`, the other from the request. The caller's own reference is
    // kept so that the count can still be read after the callback.
    EXPECT_EQ(target->getReferenceCount(), 2u) << "the request keeps its target alive";
    EXPECT_FALSE(outcome.ran) << "the completion never runs inside send()";

    // Without frames the answer is never delivered, however long it waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(outcome.ran);

    await(outcome);
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onGameThread);
    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(std::string(outcome.data.begin(), outcome.data.end()), kBytes);
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_EQ(outcome.tag, "probe");
    EXPECT_EQ(outcome.sender, HttpClient::getInstance());
    EXPECT_EQ(target->getReferenceCount(), 1u) << "the target is let go once the callback ran";
    target->release();
}

TEST_F(HttpClientTest, PostCarriesBodyBytesAndHeaders) {
    LocalHttpServer server;
    // Written on the server's thread, read here: under a lock, as the
    // socket between them orders nothing for a race detector.
    std::mutex receivedMutex;
    std::string receivedBody;
    std::string receivedType;
    server.routes().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(receivedMutex);
        receivedBody = request.body;
        receivedType = request.get_header_value("Content-Type");
        response.set_content("0", "text/plain");
    });
    ASSERT_TRUE(server.start());

    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(server.url("/echo"));
    // A header is given as one whole "Name: value" line; the server side below compares just the
    // value.
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    // Larger than curl's threshold for "Expect: 100-continue" as well.
    const std::string body = kBytes + std::string(3000, 'x');
    // 11 + 3000 = 3011 bytes, with a zero byte at index 4, so a body cut there would arrive as
    // "head".
    request->setRequestData(body.data(), body.size());
    Outcome outcome;
    request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
        outcome.ran = true;
        outcome.succeed = response->isSucceed();
        outcome.data = response->getResponseData();
        outcome.type = response->getHttpRequest()->getRequestType();
    });
    HttpClient::getInstance()->send(request);
    request->release();
    await(outcome);

    ASSERT_TRUE(outcome.ran);
    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(std::string(outcome.data.begin(), outcome.data.end()), "0");
    EXPECT_EQ(static_cast<int>(outcome.type), 1) << "POST is request type 1";
    std::lock_guard<std::mutex> lock(receivedMutex);
    EXPECT_EQ(receivedBody, body);
    EXPECT_EQ(receivedType, "application/json; charset=utf-8");
}

TEST_F(HttpClientTest, FailuresAreReportedWithReasonOnTheGameThread) {
    LocalHttpServer server;
    server.routes().Get("/fail", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("boom", "text/plain");
    });
    ASSERT_TRUE(server.start());
    // Bound but not listening, and alive through the whole loop, so no other program can take the
    // port and answer on it.
    LoopbackSocket closedPort(false);

    struct Case {
        const char* name;
        HttpRequest::Type type;
        std::string url;
        long code;
        std::string body;
    };
    // Only the first case gets an HTTP answer: a 500 counts as failure, yet its code and body are
    // still handed over. In the others 0 means that no status was received. The last one aims at a
    // running server, so a request that did go out would bring back a nonzero code.
    const Case cases[] = {
        {"server error", HttpRequest::Type::GET, server.url("/fail"), 500, "boom"},
        {"connection refused", HttpRequest::Type::GET, closedPort.url(), 0, ""},
        {"not an http address", HttpRequest::Type::GET, "file:///etc/hostname", 0, ""},
        {"empty address", HttpRequest::Type::GET, "", 0, ""},
        {"unknown method", HttpRequest::Type::UNKNOWN, server.url("/fail"), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = new Target();
        Outcome outcome;
        send(c.type, c.url, outcome, target);
        // Holds for addresses refused without any network traffic too: their failure is queued
        // like an answer, so callers need not expect a callback inside send().
        EXPECT_FALSE(outcome.ran);
        await(outcome);
        ASSERT_TRUE(outcome.ran);
        EXPECT_TRUE(outcome.onGameThread);
        EXPECT_FALSE(outcome.succeed);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(std::string(outcome.data.begin(), outcome.data.end()), c.body);
        EXPECT_FALSE(outcome.error.empty());
        EXPECT_EQ(target->getReferenceCount(), 1u);
        target->release();
    }
}

TEST_F(HttpClientTest, SilentServerTimesOutAsFailureWhileFramesKeepRunning) {
    // The kernel completes the connection but no bytes ever come back, so a connect error cannot
    // end the request and only the total timeout can. It is set before send() so that it applies
    // to this request. Had the default of 30 s stayed in force, the 10 s frame limit would pass
    // first and `ran` would be false.
    LoopbackSocket silent(true);
    HttpClient::getInstance()->setTotalTimeout(std::chrono::milliseconds(400));
    Outcome outcome;
    const auto started = std::chrono::steady_clock::now();
    send(HttpRequest::Type::GET, silent.url(), outcome);
    const unsigned long frames = runFramesUntil([&outcome] { return outcome.ran; });
    const auto waited = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(outcome.ran);
    EXPECT_FALSE(outcome.succeed);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.error.find("timed out"), std::string::npos) << outcome.error;
    // The bound sits 50 ms under the 400 ms timeout to leave room for timer rounding.
    EXPECT_GE(waited, std::chrono::milliseconds(350)) << "the total timeout is the one that was set";
    // Frames run every ~2 ms meanwhile: the game thread never waits on the network.
    EXPECT_GT(frames, 20u);
}

TEST_F(HttpClientTest, ThreeRequestsAreInFlightTogether) {
    // Each handler holds its answer until all three requests have arrived,
    // which only happens when the client carries them at the same time.
    std::mutex mutex;
    // Declared before the server, like the mutex and the counter, so they are destroyed after it;
    // the server's destructor joins its thread while handlers may still use them.
    std::condition_variable allArrived;
    int arrived = 0;
    LocalHttpServer server;
    server.routes().Get("/together", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived;
        allArrived.notify_all();
        // Waiting gives up the lock, which lets the other handlers count themselves. The third
        // arrival finds the condition already true and its notify wakes the other two. If requests
        // went out one by one, the first would wait 5 s with `arrived` at 1 and answer 503.
        const bool together = allArrived.wait_for(lock, std::chrono::seconds(5), [&] { return arrived >= 3; });
        response.status = together ? 200 : 503;
        response.set_content(together ? "together" : "alone", "text/plain");
    });
    ASSERT_TRUE(server.start());

    Outcome outcomes[3];
    // All three are sent before the first frame runs, so none depends on the completion of
    // another.
    for (Outcome& outcome : outcomes) send(HttpRequest::Type::GET, server.url("/together"), outcome);
    runFramesUntil([&outcomes] { return outcomes[0].ran && outcomes[1].ran && outcomes[2].ran; });
    for (const Outcome& outcome : outcomes) {
        ASSERT_TRUE(outcome.ran);
        EXPECT_TRUE(outcome.onGameThread);
        EXPECT_EQ(outcome.code, 200);
        EXPECT_EQ(std::string(outcome.data.begin(), outcome.data.end()), "together");
    }
}

TEST_F(HttpClientTest, DestroyWhileARequestHangsReturnsAndReleasesTheTarget) {
    LoopbackSocket silent(true);
    auto* target = new Target();
    Outcome outcome;
    send(HttpRequest::Type::GET, silent.url(), outcome, target);  // default 30 s timeout
    // The condition never holds, so this simply runs frames for 100 ms, time for the request to
    // get under way before the client is destroyed.
    runFramesUntil([] { return false; }, std::chrono::milliseconds(100));

    // Destroyed from another thread so that a shutdown which waits for the silent server shows up
    // as a failed 5 s wait.
    auto destroyed = std::async(std::launch::async, [] { HttpClient::destroyInstance(); });
    ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "shutdown hung";
    // More frames give a completion that was queued by mistake the chance to run and be noticed.
    runFramesUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(outcome.ran) << "a dropped request never calls back";
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

// The counterpart of destroying the client in mid-transfer: a request still under way is dropped,
// but one whose completion is already queued is delivered by the director, even with the client
// gone.
TEST_F(HttpClientTest, CompletionQueuedBeforeDestroyRunsWithNullSender) {
    LocalHttpServer server;
    std::atomic<bool> answered{false};
    server.routes().Get("/", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content("late", "text/plain");
        answered = true;
    });
    ASSERT_TRUE(server.start());
    Outcome outcome;
    send(HttpRequest::Type::GET, server.url(), outcome);
    // Let the worker finish and queue the completion, but run no frame yet.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answered && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // `answered` is set inside the handler, before the response has left the server, so the worker
    // needs this extra time to read it and queue the completion.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    HttpClient::destroyInstance();

    await(outcome);
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.sender, nullptr);
    EXPECT_EQ(std::string(outcome.data.begin(), outcome.data.end()), "late");
}

TEST_F(HttpClientTest, CompletionDroppedByADirectorResetStillReleasesRequestAndTarget) {
    auto* target = new Target();
    Outcome outcome;
    // An empty address needs no server and no waiting: the completion is in the director's queue
    // when send() returns.
    send(HttpRequest::Type::GET, "", outcome, target);  // refused at once: its completion is queued
    EXPECT_GT(target->getReferenceCount(), 1u) << "the queued completion keeps the target";
    engine::Director::getInstance()->reset();  // drops the queued task without running it
    EXPECT_FALSE(outcome.ran);
    // Back to the test's own reference: destroying the queued task has to let go of what it held,
    // although the callback did not run.
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

TEST_F(HttpClientTest, RecordsWhatWasSentWhileRecordingIsOn) {
    LoopbackSocket closedPort(false);
    Outcome ignored;
    // Sent before recording starts, as "after" is sent once it has stopped; the single entry
    // expected below shows that neither is kept.
    send(HttpRequest::Type::POST, closedPort.url(), ignored, nullptr, "before");
    engine::testing::recordHttpRequests(true);
    Outcome outcome;
    send(HttpRequest::Type::POST, closedPort.url(), outcome, nullptr, std::string("a\0b", 3));
    engine::testing::recordHttpRequests(false);
    send(HttpRequest::Type::POST, closedPort.url(), ignored, nullptr, "after");

    // Read after recording was switched off: stopping keeps the list, while switching it on again,
    // as below, starts an empty one.
    const auto sent = engine::testing::recordedHttpRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, HttpRequest::Type::POST);
    EXPECT_EQ(sent[0].url, closedPort.url());
    EXPECT_EQ(sent[0].body, std::string("a\0b", 3));
    EXPECT_EQ(sent[0].tag, "probe");
    engine::testing::recordHttpRequests(true);
    EXPECT_TRUE(engine::testing::recordedHttpRequests().empty());
    runFramesUntil([&] { return outcome.ran; });
}

}  // namespace
