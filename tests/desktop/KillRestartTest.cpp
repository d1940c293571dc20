// The headless demo killed (SIGKILL) at random moments and started again,
// many times over one data folder: every start continues from the last
// save the killed run began, or, when the kill fell inside that save, from
// the save before it. A save is never torn, never lost, and the store is
// never found damaged.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kProgram = std::string(ORCHARDPOP_BINARY_DIR) + "/hosts/desktop/orchardpop";

struct DemoRun {
    std::string loaded;               // "" when killed before the game had started
    std::vector<std::string> saving;  // the saves it began, in order
};

// Starts the demo on `dataDir`, kills it `after` from its start and returns
// what it printed up to the kill.
DemoRun runAndKill(const std::string& dataDir, std::chrono::milliseconds after) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        freopen("/dev/null", "w", stderr);
        execl(kProgram.c_str(), kProgram.c_str(), "--headless", "--demo", "--frame", "270x480", "--data-dir",
              dataDir.c_str(), "--report-saves", "--leave-every", "0.4", "--run-for", "3600", nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    const Clock::time_point killAt = Clock::now() + after;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count();
        if (left <= 0) break;
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) > 0) {
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    kill(pid, SIGKILL);
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    // Only whole lines count: the kill may cut the last one.
    DemoRun run;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        if (line.rfind("loaded ", 0) == 0) run.loaded = line.substr(7);
        if (line.rfind("saving ", 0) == 0) run.saving.push_back(line.substr(7));
    }
    return run;
}

TEST(KillRestart, EveryStartContinuesFromTheLastSave) {
    if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << kProgram << " is not built";
    const fs::path dataDir = fs::temp_directory_path() / ("orchardpop-kill-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);

    constexpr int kKills = 50;
    std::mt19937 schedule(20261225u);
    // From the program's start: one kill in five early (most of those inside
    // the start-up), the others anywhere in the first seconds of play.
    std::uniform_int_distribution<int> early(20, 400), later(400, 2500), which(0, 4);
    auto killAfterMs = [&](std::mt19937& rng) { return which(rng) == 0 ? early(rng) : later(rng); };

    // What the next start may continue from: the last save begun, or the
    // one before it when the kill fell inside the last. Unknown at first.
    std::string lastBegun, lastFinished;
    bool known = false;
    int startsChecked = 0, fromLastBegun = 0, killedBeforeStart = 0, saves = 0;
    auto check = [&](const DemoRun& run, int kill) {
        if (!known) return;
        ++startsChecked;
        if (run.loaded == lastBegun) {
            ++fromLastBegun;
        } else {
            EXPECT_EQ(run.loaded, lastFinished) << "start after kill " << kill << " lost or tore a save";
        }
    };
    for (int kill = 0; kill < kKills; ++kill) {
        const DemoRun run = runAndKill(dataDir.string(), std::chrono::milliseconds(killAfterMs(schedule)));
        if (run.loaded.empty()) {
            ++killedBeforeStart;
            EXPECT_TRUE(run.saving.empty());
            continue;
        }
        check(run, kill);
        saves += static_cast<int>(run.saving.size());
        const size_t n = run.saving.size();
        lastBegun = n == 0 ? run.loaded : run.saving[n - 1];
        lastFinished = n < 2 ? run.loaded : run.saving[n - 2];
        known = true;
    }
    // One more start, to check the last kill too.
    const DemoRun final = runAndKill(dataDir.string(), std::chrono::milliseconds(3000));
    ASSERT_FALSE(final.loaded.empty()) << "the game starts after the last kill";
    check(final, kKills);

    for (const auto& entry : fs::directory_iterator(dataDir)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
            << "the store was found damaged: " << entry.path();
    }
    std::printf(
        "kill-restart: %d kills (%d before the game had started), %d starts checked: %d from the last save "
        "begun, %d from the one before (killed inside a save); %d saves begun\n",
        kKills, killedBeforeStart, startsChecked, fromLastBegun, startsChecked - fromLastBegun, saves);
    EXPECT_GT(saves, kKills) << "the demo saved while it played";
    fs::remove_all(dataDir);
}

}  // namespace
