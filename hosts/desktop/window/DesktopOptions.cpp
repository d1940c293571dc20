/*
 * Turns the command line into a DesktopOptions and holds the help text that describes it.
 * parseDesktopOptions walks the arguments once, left to right, handing sizes to parseSize and
 * times to parseSeconds, and stops at the first argument it cannot accept, with the reason in the
 * ParseResult. The rules on how long a run lasts are applied after that walk, so they do not
 * depend on the order of the arguments.
 */
#include "hosts/desktop/window/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace desktop {

// Both outputs are written only after every check has passed, so the caller's earlier values
// survive a bad text.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    // The separator needs at least one character on each side: "x960" and "540x" stop here.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    char* end = nullptr;
    errno = 0;
    const long w = std::strtol(text.c_str(), &end, 10);
    // In "540x960" the separator is at index 3 and strtol must stop exactly there; "54ax960" stops
    // at 2 and fails. errno is cleared beforehand because strtol sets it on overflow but does not
    // reset it on success.
    if (end != text.c_str() + x || errno != 0) return false;
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || errno != 0) return false;
    // Compared while still long, so the casts to int below cannot lose anything.
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {

bool parseSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, because strtod then leaves end on the terminator just as a
    // complete parse does. Writing !(value >= 0) instead of value < 0 also turns away NaN, and the
    // upper bound turns away infinity.
    if (text.empty() || *end != '\0' || errno != 0 || !(value >= 0) || value > 86400) return false;
    seconds = value;
    return true;
}

}  // namespace

ParseResult parseDesktopOptions(int argc, const char* const* argv) {
    ParseResult result;
    DesktopOptions& o = result.options;
    // Hands back a copy of the whole result, so a failed parse still carries the options read
    // before the bad one.
    auto fail = [&result](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options with a value test this first, so || skips reading argv past its last word. The
        // ++i that reads a value also keeps the loop from taking it for an option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            // The walk goes on, so a bad option after --help still makes the parse fail.
            o.showHelp = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--exit-after-first-frame") {
            o.exitAfterFirstFrame = true;
        } else if (arg == "--fixed-step") {
            o.fixedStep = true;
        } else if (arg == "--no-rewarded-fill") {
            o.rewardedFill = false;
        } else if (arg == "--frame") {
            if (!hasValue || !parseSize(argv[++i], o.frameWidth, o.frameHeight)) {
                return fail("--frame needs WIDTHxHEIGHT, each 16..16384");
            }
            // Tells an explicit 720x1280 from the default of the same size.
            o.frameGiven = true;
        } else if (arg == "--data-dir") {
            if (!hasValue || std::strlen(argv[i + 1]) == 0) return fail("--data-dir needs a folder");
            o.dataDir = argv[++i];
        } else if (arg == "--screenshot") {
            if (!hasValue || std::strlen(argv[i + 1]) == 0) return fail("--screenshot needs a file name");
            // The time stays 0 unless an --after changes this last entry: "--screenshot a.png
            // --screenshot b.png --after 2.5" leaves a.png at 0 and sets b.png to 2.5.
            o.screenshots.push_back({argv[++i], 0});
        } else if (arg == "--after") {
            if (o.screenshots.empty()) return fail("--after must follow --screenshot");
            if (!hasValue || !parseSeconds(argv[++i], o.screenshots.back().afterSeconds)) {
                return fail("--after needs a number of seconds");
            }
        } else if (arg == "--tour") {
            if (!hasValue || std::strlen(argv[i + 1]) == 0) return fail("--tour needs a folder");
            o.tourDir = argv[++i];
            o.demo = true;
        } else if (arg == "--leave-every") {
            // parseSeconds accepts 0, but that is the field's value when the option is absent, so
            // it is refused here.
            if (!hasValue || !parseSeconds(argv[++i], o.leaveEverySeconds) || o.leaveEverySeconds <= 0) {
                return fail("--leave-every needs seconds above 0");
            }
        } else if (arg == "--report-saves") {
            o.reportSaves = true;
        } else if (arg == "--run-for") {
            if (!hasValue || !parseSeconds(argv[++i], o.runForSeconds)) return fail("--run-for needs seconds");
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (o.headless) {
        o.fixedStep = true;
        // Nobody can close a headless run: it needs an end.
        if (o.screenshots.empty() && o.tourDir.empty() && o.runForSeconds <= 0) {
            o.runForSeconds = kDefaultHeadlessSeconds;
        }
    }
    // Has to come after the headless default, which passes over tours: a headless tour without
    // --run-for gets 900 seconds here, not 10. A given --run-for 60 is kept.
    if (!o.tourDir.empty() && o.runForSeconds <= 0) o.runForSeconds = kLongestTourSeconds;
    return result;
}

// The default size, the step length and the option names are typed out in this text, so a change
// to the parser or to the defaults in DesktopOptions must be repeated here by hand.
std::string desktopUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --help                 show this text\n"
           "  --frame WxH            frame size in pixels (default 720x1280, shrunk to fit the screen);\n"
           "                         also the window's size instead of the one remembered\n"
           "  --data-dir DIR         folder of the saved progress (sets ORCHARDPOP_DATA_DIR)\n"
           "  --screenshot FILE      write a PNG of the frame ...\n"
           "  --after SECONDS        ... after this much game time (repeat both for several)\n"
           "  --demo                 an automatic player touches what a player would\n"
           "  --tour DIR             the automatic player goes once round the game, a screenshot of each screen in "
           "DIR\n"
           "  --leave-every SECONDS  the automatic player leaves the game and comes back this often\n"
           "  --report-saves         print a line for every save of the progress\n"
           "  --headless             no window: SDL's offscreen video driver (Mesa), fixed 1/60 s steps\n"
           "  --run-for SECONDS      quit after this much game time\n"
           "  --fixed-step           advance the game clock by exactly 1/60 s per frame\n"
           "  --no-rewarded-fill     the simulated rewarded advert never loads (each showing fails)\n"
           "  --exit-after-first-frame  quit once the first frame is on screen (start-up measurement)\n"
           "Keys:\n"
           "  arrow keys             move the cursor over a board's cells, or the focus ring over the buttons\n"
           "  Tab, Shift+Tab         next / previous button (a board counts as one stop)\n"
           "  Enter, Space           touch the cell or button under the cursor or ring\n"
           "  Escape                 back key (closes a shown advert first)\n"
           "  F11                    full screen on / off\n"
           "  F9                     lose and recreate the GL context (the phone's surface restore)\n"
           "The mouse is the finger; using it hides the cursor until the next key. The window can be\n"
           "resized (the game stays whole and centred) and opens at the size it was left at.\n"
           "Closing the window saves and quits.\n";
}

}  // namespace desktop
