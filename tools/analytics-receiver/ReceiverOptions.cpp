/*
 * Turns the command line into ReceiverOptions in three steps: defaults from the analytics
 * settings, then flags that override them from left to right, then a check that key and separator
 * are present. A false return comes with an error text, and options may by then be partly filled.
 */
#include "ReceiverOptions.h"

#include <cstdlib>

#include "game/analytics/AnalyticsSettings.h"

namespace {

// Accepts a whole decimal number from low to high and leaves out untouched otherwise. For a port,
// "80x" fails because end stops at the x, and "70000" fails the range. Overflowing text fails too,
// since strtol then returns a limit of long.
bool toInt(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

const char* ReceiverOptions::usage() {
    return "usage: analytics-receiver [--host ADDR] [--port N] [--port-file PATH] [--out PATH]\n"
           "                          [--key KEY] [--separator SEP] [--answer TEXT] [--status CODE]\n"
           "                          [--delay-ms N] [--silent]\n";
}

bool ReceiverOptions::parse(int argc, char** argv, ReceiverOptions& options, std::string& error) {
    // The same settings as the game's client: build values, environment overrides.
    const AnalyticsSettings settings = AnalyticsSettings::current();
    options.signingKey = settings.signingKey;
    options.separator = settings.separator;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // This flag takes no value, so it is handled before the check for a following argument and
        // may come last.
        if (flag == "--silent") {
            options.silent = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + flag;
            return false;
        }
        // The next argument is taken as the value even if it starts with "--", and the extra step
        // of i keeps it from being read as a flag.
        const char* value = argv[++i];
        bool ok = true;
        if (flag == "--host")
            options.host = value;
        else if (flag == "--port")
            ok = toInt(value, 0, 65535, options.port);
        else if (flag == "--port-file")
            options.portFile = value;
        else if (flag == "--out")
            options.outFile = value;
        else if (flag == "--key")
            options.signingKey = value;
        else if (flag == "--separator")
            options.separator = value;
        else if (flag == "--answer")
            options.answer = value;
        else if (flag == "--status")
            ok = toInt(value, 100, 599, options.status);
        else if (flag == "--delay-ms")
            ok = toInt(value, 0, 3600000, options.delayMs);
        else {
            error = "unknown argument " + flag;
            return false;
        }
        if (!ok) {
            error = "bad value for " + flag;
            return false;
        }
    }
    // Checked after the loop because --key and --separator can supply what the settings lack.
    if (options.signingKey.empty() || options.separator.empty()) {
        error = "no signing key or separator (set ORCHARDPOP_ANALYTICS_KEY and ORCHARDPOP_ANALYTICS_SEPARATOR)";
        return false;
    }
    return true;
}
