// orchardpop-soak: the automatic player plays many classic levels and timed
// games headless, checks every few levels that a restarted game reads the
// progress it had, and prints the process's memory as it goes. Run it under
// the sanitizers (make soak) to see faults and leaks over a long session.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "SoakOptions.h"
#include "SoakRun.h"

namespace {

// 2026-03-10 12:00:00 UTC; the game's clock moves with the frames from there.
constexpr time_t kClockStart = 1773144000;

// mkdtemp fills in the six X characters in place, so it needs this writable buffer and the string
// then holds the real path. An empty string means the directory could not be made; on success the
// caller has to remove it.
std::string makeDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orchardpop-soak-XXXXXX").string();
    if (mkdtemp(&pattern[0]) == nullptr) return std::string();
    return pattern;
}

void printSummary(const soak::SoakReport& report, double wallSeconds, double gameSeconds) {
    std::printf("soak: %d classic levels ended (%d passed, %d lost; %d paid replays, %d returns to the main menu)\n",
                report.levelsEnded, report.levelsPassed, report.levelsLost, report.paidReplays,
                report.returnsToMainMenu);
    std::printf("soak: %d timed games (%d ended by the board's level end)%s\n", report.timedGames,
                report.timedLevelEnds, report.timedScreenAvailable ? "" : " (no timed screen in this build)");
    std::printf("soak: %d saves checked across a restart (%d with the continued level's board), %zu faults\n",
                report.savesChecked, report.continuedLevelsChecked, report.faults.size());
    std::printf("soak: %d item buttons pressed, stamina credited %d times\n", report.itemPresses,
                report.staminaCredits);
    // front() and back() need at least one sample, so a run without any prints no memory line. The
    // peak is the largest value over all samples, and dividing by 1024.0 turns KiB into MiB: 1536
    // prints as 1.5.
    if (!report.memory.empty()) {
        long peak = 0;
        for (const auto& sample : report.memory) peak = std::max(peak, sample.memory.peakResidentKiB);
        std::printf("soak: VmRSS at the first sample %.1f MiB, at the last %.1f MiB; VmHWM %.1f MiB\n",
                    report.memory.front().memory.residentKiB / 1024.0, report.memory.back().memory.residentKiB / 1024.0,
                    peak / 1024.0);
    }
    std::printf("soak: game time %.0f s, wall time %.1f s\n", gameSeconds, wallSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    soak::SoakOptions options;
    bool help = false;
    std::string error;
    // Status 2 means the run never started, because of bad options or no data directory; status 1
    // is kept for a run that started but did not succeed.
    if (!soak::parseSoakOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), soak::soakUsage());
        return 2;
    }
    if (help) {
        std::printf("%s", soak::soakUsage());
        return 0;
    }
    const std::string dataDir = makeDataDirectory();
    if (dataDir.empty()) {
        std::fprintf(stderr, "soak: cannot create a temporary data directory\n");
        return 2;
    }
    // The environment is set before the GameProcess is built, so code that reads it during
    // construction or later sees these values.
    setenv("ORCHARDPOP_DATA_DIR", dataDir.c_str(), 1);
    // No analytics server: the records stay queued in the store.
    setenv("ORCHARDPOP_ANALYTICS_URL", "", 1);
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the TZ value just set.
    tzset();
    // Seeds the drand48 family. The same seed also shifts the starting clock below, so seed 5
    // starts five seconds after kClockStart.
    srand48(static_cast<long>(options.seed));
    std::printf("soak: %d classic levels, %d timed games, seed %u, a check every %d levels\n", options.classicLevels,
                options.timedGames, options.seed, options.checkEvery);

    const auto wallStart = std::chrono::steady_clock::now();
    bool completed = false;
    soak::SoakReport report;
    double gameSeconds = 0;
    {
        // The inner scope destroys run first, then the process it was given, both before the data
        // directory is removed.
        soak::GameProcess process(kClockStart + static_cast<time_t>(options.seed));
        soak::SoakRun run(options, process);
        completed = run.run();
        // The results go to outer variables because run and process are gone when the summary is
        // printed.
        report = run.report();
        gameSeconds = process.gameSeconds();
    }
    // Taken after the scope closes, so wall time includes teardown.
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    printSummary(report, wallSeconds, gameSeconds);

    std::error_code ignored;
    // With the error_code overload, a failed removal neither throws nor alters the exit status.
    std::filesystem::remove_all(dataDir, ignored);
    // The timed game count is waived when there is no timed screen; otherwise 3 games out of 5
    // requested gives status 1, even with no faults.
    const bool allTimed = !report.timedScreenAvailable || report.timedGames >= options.timedGames;
    return completed && report.faults.empty() && allTimed ? 0 : 1;
}
