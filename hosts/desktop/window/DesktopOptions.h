#pragma once

#include <string>
#include <vector>

namespace desktop {

// What the command line asks of the desktop program.
struct DesktopOptions {
    struct ScreenshotRequest {
        std::string path;
        double afterSeconds = 0;
    };

    int frameWidth = 720;
    int frameHeight = 1280;
    bool frameGiven = false;
    std::string dataDir;
    std::vector<ScreenshotRequest> screenshots;
    bool demo = false;
    bool headless = false;
    bool showHelp = false;
    bool exitAfterFirstFrame = false;
    // Stop after this much game time (0 = run until closed). Headless runs
    // with screenshots stop after the last one.
    double runForSeconds = 0;
    // The game clock of a headless run advances by exactly 1/60 s per frame.
    bool fixedStep = false;
    // false: the rewarded advert never loads (no fill), so each request to
    // show it is reported as failed.
    bool rewardedFill = true;
    // The automatic player goes once round the game and writes a screenshot
    // of each screen into this folder (ScreenTour); the run ends with the
    // round.
    std::string tourDir;
    // The automatic player leaves the game (background) and comes back
    // every this many seconds of game time, as a phone's user does.
    double leaveEverySeconds = 0;
    // A line on stdout for every save of the progress (SaveReport).
    bool reportSaves = false;
};

// A headless run with neither screenshots nor --run-for stops after this.
constexpr double kDefaultHeadlessSeconds = 10;
// A tour that has not come round by then stops anyway.
constexpr double kLongestTourSeconds = 900;

struct ParseResult {
    DesktopOptions options;
    bool ok = true;
    std::string error;  // set when !ok
};

// Parses argv (argv[0] is the program name). "--frame 540x960", "--after 2.5";
// a "--screenshot" takes the "--after" that follows it (default 0).
ParseResult parseDesktopOptions(int argc, const char* const* argv);

std::string desktopUsage(const std::string& program);

// "WIDTHxHEIGHT", each 16..16384 (the --frame value, the saved window size).
bool parseSize(const std::string& text, int& width, int& height);

}  // namespace desktop
