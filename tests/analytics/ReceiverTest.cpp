// The game's client against the real analytics receiver, started as its own
// process on 127.0.0.1.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "analytics/AnalyticsFixture.h"

// POSIX leaves it to the program to declare this variable; it passes the test's own environment to
// the child.
extern char** environ;

using namespace testing_analytics;

namespace {

#ifdef ORCHARDPOP_ANALYTICS_RECEIVER

// Owns one receiver process for the length of a scope. The constructor starts it and waits for its
// port, and the destructor stops it. A failed start does not throw but leaves port() at 0, so
// tests must check the port before using url().
class ReceiverProcess {
public:
    ReceiverProcess(const std::filesystem::path& dir, const std::vector<std::string>& extra)
        : m_portFile(dir / "receiver.port"), m_outFile(dir / "reports.jsonl") {
        // Port 0 lets the system pick a free port, which the receiver then reports through the
        // port file.
        std::vector<std::string> args = {ORCHARDPOP_ANALYTICS_RECEIVER,
                                         "--port",
                                         "0",
                                         "--port-file",
                                         m_portFile.string(),
                                         "--out",
                                         m_outFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // argv points into the strings of args, so args must be complete before this loop and must
        // outlive the spawn call. The null pointer ends the list.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
        // Waits at most 500 times 10 ms, about five seconds. A file that is missing or still empty
        // leaves m_port at 0, and the loop tries again.
        for (int i = 0; i < 500 && m_pid > 0 && m_port == 0; ++i) {
            std::ifstream in(m_portFile);
            if (!(in >> m_port)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ReceiverProcess() {
        // The guard matters because kill with -1 would signal every process the user may signal.
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        // Waiting collects the exit status, so no zombie process stays behind.
        waitpid(m_pid, &status, 0);
    }

    int port() const { return m_port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // The file is read afresh on each call, and a file that does not exist yet gives an empty
    // list.
    std::vector<std::string> reports() const {
        std::vector<std::string> lines;
        std::ifstream in(m_outFile);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path m_portFile;
    std::filesystem::path m_outFile;
    pid_t m_pid = -1;
    int m_port = 0;
};

TEST_F(AnalyticsTest, RealReceiverAcceptsASignedReportAndRejectsAForgedOne) {
    struct Case {
        const char* name;
        const char* clientKey;
        bool accepted;
    };
    const Case cases[] = {{"same key", kKey, true}, {"other key", "zzzz9999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own directory; in a shared one the second receiver's start could pick
        // up the first one's port file.
        std::filesystem::create_directories(m_dataDir / c.name);
        ReceiverProcess receiver(m_dataDir / c.name, {"--key", kKey, "--separator", kSeparator});
        ASSERT_GT(receiver.port(), 0);
        setServerUrl(receiver.url());
        ::setenv("ORCHARDPOP_ANALYTICS_KEY", c.clientKey, 1);

        startUp();
        ASSERT_TRUE(awaitAnswers());
        const auto reports = receiver.reports();
        if (c.accepted) {
            EXPECT_EQ(stored(AnalyticsCategory::GameStart), "");
            ASSERT_EQ(reports.size(), 1u);
            const Json::Value report = parseJson(reports[0]);
            EXPECT_EQ(report["POST_INFO"]["device_id"].asString(), "dev-42");
            EXPECT_EQ(report["POST_DATA"]["game_start"][0]["start_time"].asString(), std::to_string(kLaunch));
        } else {
            // A rejected report must leave its record in the queue for a later attempt.
            EXPECT_EQ(stored(AnalyticsCategory::GameStart), "[{\"start_time\":\"1700000000\"}]\n");
            EXPECT_TRUE(reports.empty());
        }
        // Without this the record kept by one case would show up in the report of the next.
        dropProcessState();
        engine::UserDefault::getInstance()->setStringForKey("game_start", "");
    }
}

TEST_F(AnalyticsTest, RealReceiverToldToStaySilentLeavesTheQueueAlone) {
    std::filesystem::create_directories(m_dataDir / "silent");
    ReceiverProcess receiver(m_dataDir / "silent", {"--key", kKey, "--separator", kSeparator, "--silent"});
    ASSERT_GT(receiver.port(), 0);
    setServerUrl(receiver.url());
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    // The silent receiver never answers, so this short limit is what ends the request and lets
    // awaitAnswers return.
    engine::network::HttpClient::getInstance()->setTotalTimeout(std::chrono::milliseconds(500));
    client->gameLanched();
    ASSERT_TRUE(awaitAnswers());
    EXPECT_EQ(receiver.reports().size(), 1u) << "the report was read and stored";
    EXPECT_EQ(stored(AnalyticsCategory::GameStart), "[{\"start_time\":\"1700000000\"}]\n");
}

#endif

}  // namespace
