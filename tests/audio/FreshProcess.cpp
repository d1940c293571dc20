/*
 * Runs the current gtest test again in a child process and collects what it prints. The
 * environment and argument arrays are built first, then the process forks, and the child executes
 * the same binary with a filter naming just this test. A marker variable in the child's
 * environment is what isFreshCopy() looks for, so the test takes its other branch there instead of
 * starting yet another process. The parent reads the pipe to its end before it waits for the exit
 * status.
 */
#include "FreshProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace fresh_process {
namespace {

constexpr const char* kMarker = "ORCHARDPOP_TEST_FRESH_PROCESS";

// The current environment with `extra` set over it, built before fork() so
// the child only has to exec.
std::vector<std::string> environmentWith(const Environment& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line(*entry);
        const std::string key = line.substr(0, line.find('='));
        // An inherited marker is dropped like any overridden key, so that each name appears once
        // in the result after the new values are appended.
        bool replaced = key == kMarker;
        for (const auto& setting : extra) {
            replaced = replaced || setting.first == key;
        }
        if (!replaced) {
            result.push_back(line);
        }
    }
    for (const auto& setting : extra) {
        result.push_back(setting.first + "=" + setting.second);
    }
    result.push_back(std::string(kMarker) + "=1");
    return result;
}

// The pointers borrow the strings' own storage, so the vector must outlive them and stay unchanged
// until execve(). The null at the end is the terminator execve() requires.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(&s[0]);
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

bool isFreshCopy() { return std::getenv(kMarker) != nullptr; }

Outcome runCurrentTestToItsEnd(const Environment& extra) {
    Outcome outcome;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> arguments = {
        "/proc/self/exe",
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name(),
        "--gtest_color=no",
    };
    std::vector<std::string> environment = environmentWith(extra);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);

    int output[2];
    if (pipe(output) != 0) {
        // The status stays at -1, which WIFEXITED does not count as a normal exit, so callers see
        // a failure.
        outcome.output = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    const pid_t child = fork();
    if (child < 0) {
        outcome.output = std::string("fork: ") + std::strerror(errno);
        return outcome;
    }
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve() failed. _exit() keeps the child from running the parent's exit
        // handlers and flushing its copied buffers a second time.
        _exit(127);
    }
    // The parent must give up its write end, or read() would never see the end of the output.
    close(output[1]);
    char buffer[4096];
    ssize_t got;
    // Draining comes before waitpid(): a child that fills the pipe blocks until someone reads, and
    // would never exit.
    while ((got = read(output[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            outcome.output.append(buffer, static_cast<size_t>(got));
        }
    }
    close(output[0]);
    while (waitpid(child, &outcome.status, 0) < 0 && errno == EINTR) {}
    return outcome;
}

::testing::AssertionResult runCurrentTest(const Environment& extra) {
    const Outcome outcome = runCurrentTestToItsEnd(extra);
    // The summary line proves the test really ran there, not that a filter
    // matched nothing or the test skipped itself.
    const bool passed = WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0 &&
                        outcome.output.find("[  PASSED  ] 1 test.") != std::string::npos;
    if (!passed) {
        return ::testing::AssertionFailure() << "in a fresh process (status " << outcome.status << "):\n"
                                             << outcome.output;
    }
    return ::testing::AssertionSuccess();
}

bool isLibraryMapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace fresh_process
