// libcurl is opened by the first request and only once per process, so each
// scenario here runs in a fresh copy of this test program (a "threadsafe"
// death test re-executes it for the one scenario) where nothing has loaded
// the library yet. A scenario returns what it found wrong; the copy exits
// with 0 only when that is nothing, and prints it otherwise.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageNetwork.h"
#include "net/LocalHttpServer.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using testing_net::LocalHttpServer;

namespace {

const char* const kLibraryVariable = "ORCHARDPOP_LIBCURL";
const char* const kUnavailableMessage = "the HTTP library could not be loaded";

bool libcurlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libcurl") != std::string::npos) return true;
    }
    return false;
}

class Findings {
public:
    void check(bool ok, const std::string& what) {
        if (!ok) m_text += what + "\n";
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

struct Completion {
    bool ran = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;

    std::string describe() const {
        return "ran=" + std::to_string(ran) + " succeed=" + std::to_string(succeed) + " code=" + std::to_string(code) +
               " body='" + body + "' error='" + error + "'";
    }
};

// Sends a GET with the shared client and steps frames until it completed.
Completion fetch(engine::testing::Stage& stage, const std::string& url) {
    auto completion = std::make_shared<Completion>();
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    request->setResponseCallback([completion](HttpClient*, HttpResponse* response) {
        completion->ran = true;
        completion->succeed = response->isSucceed();
        completion->code = response->getResponseCode();
        const std::vector<char>& data = response->getResponseData();
        completion->body.assign(data.begin(), data.end());
        completion->error = response->getErrorBuffer();
    });
    HttpClient::getInstance()->send(request);
    request->release();
    engine::testing::stepUntilAnswered(stage, [&completion] { return completion->ran; });
    return *completion;
}

void expectCleanInFreshProcess(const std::function<std::string()>& scenario) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string problems = scenario();
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HttpLibraryLoading, LibcurlIsMappedByTheFirstRequestNotBefore) {
    expectCleanInFreshProcess([] {
        unsetenv(kLibraryVariable);
        Findings findings;
        findings.check(!libcurlMapped(), "libcurl is mapped when the program starts");

        engine::testing::Stage stage;
        HttpClient::getInstance()->setTotalTimeout(std::chrono::seconds(5));
        findings.check(!libcurlMapped(), "making and setting up the client mapped libcurl");

        LocalHttpServer server;
        server.routes().Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("loaded", "text/plain");
        });
        if (!server.start()) return std::string("the local server did not start\n");
        const Completion first = fetch(stage, server.url());
        findings.check(first.succeed && first.code == 200 && first.body == "loaded", "first: " + first.describe());
        findings.check(libcurlMapped(), "libcurl is not mapped after a transfer");

        // A new client uses the library already loaded.
        HttpClient::destroyInstance();
        const Completion second = fetch(stage, server.url());
        findings.check(second.succeed && second.body == "loaded", "after a new client: " + second.describe());
        HttpClient::destroyInstance();
        return findings.text();
    });
}

TEST(HttpLibraryLoading, UnloadableLibraryFailsEveryRequestAfterOneLogLine) {
    const std::string notALibrary = ::testing::TempDir() + "orchardpop-not-a-library.so";
    {
        std::ofstream file(notALibrary);
        for (int i = 0; i < 20; ++i) file << "plain text, not a shared library\n";
    }
    struct Case {
        const char* name;
        std::string file;
        const char* reason;  // what the loader says, in the log line
    };
    const Case cases[] = {
        {"missing file", ::testing::TempDir() + "orchardpop-no-such-dir/libcurl.so.4", "No such file"},
        {"not a library", notALibrary, "invalid ELF header"},
        // Loads (it is linked already) but has none of libcurl's functions.
        {"another library", "libm.so.6", "curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectCleanInFreshProcess([&c] {
            setenv(kLibraryVariable, c.file.c_str(), 1);
            std::mutex linesMutex;
            std::vector<std::string> lines;
            engine::setLogSink([&](const std::string& line) {
                std::lock_guard<std::mutex> lock(linesMutex);
                lines.push_back(line);
            });

            engine::testing::Stage stage;
            std::atomic<int> reached{0};
            LocalHttpServer server;
            server.routes().Get("/", [&reached](const httplib::Request&, httplib::Response& response) {
                ++reached;
                response.set_content("served", "text/plain");
            });
            if (!server.start()) return std::string("the local server did not start\n");

            // The first request finds out on the worker thread, the second
            // comes to a client that already knows, the third to a new
            // client in the same process.
            Completion outcomes[3];
            outcomes[0] = fetch(stage, server.url());
            outcomes[1] = fetch(stage, server.url());
            HttpClient::destroyInstance();
            outcomes[2] = fetch(stage, server.url());
            HttpClient::destroyInstance();
            server.stop();

            Findings findings;
            for (const Completion& outcome : outcomes) {
                findings.check(outcome.ran && !outcome.succeed && outcome.code == 0 && outcome.body.empty() &&
                                   outcome.error == kUnavailableMessage,
                               outcome.describe());
            }
            findings.check(reached == 0, "the server was reached");
            // The sink goes first: the engine calls it under its own lock, so
            // replacing it while holding the lines' lock could deadlock with
            // a worker that logs.
            engine::setLogSink(nullptr);
            std::lock_guard<std::mutex> lock(linesMutex);
            int naming = 0;
            for (const std::string& line : lines) {
                if (line.find(c.file) != std::string::npos) ++naming;
            }
            findings.check(naming == 1, std::to_string(naming) + " log lines name " + c.file);
            for (const std::string& line : lines) {
                if (line.find(c.file) != std::string::npos) {
                    findings.check(line.find(c.reason) != std::string::npos, "the log line lacks the reason: " + line);
                }
            }
            return findings.text();
        });
    }
}

}  // namespace
