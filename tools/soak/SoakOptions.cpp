/*
 * Parses the command line as pairs of option name and whole number, writing each accepted number
 * straight into the options. Options not named keep the values they came with, and those read
 * before a bad argument stay changed.
 */
#include "SoakOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace soak {
namespace {

bool readCount(const char* text, long lowest, long& value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    const long read = std::strtol(text, &end, 10);
    // The end check refuses "12x" as well as "abc", and the upper limit keeps the later casts to
    // int in range. `value` is written only on success.
    if (errno != 0 || *end != '\0' || read < lowest || read > 1000000000L) return false;
    value = read;
    return true;
}

}  // namespace

const char* soakUsage() {
    return "usage: orchardpop-soak [--levels N] [--timed N] [--seed N] [--check-every N]\n"
           "  --levels N       classic levels to play to their end (passed or lost), default 1000\n"
           "  --timed N        timed games to play to the result screen, default 100\n"
           "  --seed N         seed of the player's choices and of the game's clock, default 1\n"
           "  --check-every N  classic levels between memory figures and save checks, default 10\n";
}

bool parseSoakOptions(int argc, char** argv, SoakOptions& options, bool& help, std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
            // Help ends the parsing at once, so arguments after it are not checked.
            help = true;
            return true;
        }
        // A name in last place gets a null value, which readCount refuses.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        if (std::strcmp(name, "--levels") == 0 && readCount(value, 0, number)) {
            options.classicLevels = static_cast<int>(number);
        } else if (std::strcmp(name, "--timed") == 0 && readCount(value, 0, number)) {
            options.timedGames = static_cast<int>(number);
        } else if (std::strcmp(name, "--seed") == 0 && readCount(value, 0, number)) {
            options.seed = static_cast<unsigned>(number);
        } else if (std::strcmp(name, "--check-every") == 0 && readCount(value, 1, number)) {
            options.checkEvery = static_cast<int>(number);
        } else {
            // A known option with a bad value also lands here: "--check-every 0" is refused
            // because its lowest value is 1.
            error = std::string("bad or incomplete option: ") + name;
            return false;
        }
        // Steps over the value just used: in "--levels 50 --seed 3" the names are read at 1 and 3.
        ++i;
    }
    return true;
}

}  // namespace soak
