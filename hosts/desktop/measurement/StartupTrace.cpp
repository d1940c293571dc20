#include "hosts/desktop/measurement/StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace desktop {

namespace {

// Milliseconds of CPU-independent time since the process was created: the
// kernel's start time of this process (in clock ticks since boot) against
// the boot-based clock.
double millisSinceProcessStart() {
    static const double startMs = [] {
        unsigned long long ticks = 0;
        if (FILE* stat = std::fopen("/proc/self/stat", "r")) {
            // Field 22 is the start time; the command name (field 2) may hold spaces,
            // so skip past its closing parenthesis first.
            char line[1024];
            if (std::fgets(line, sizeof line, stat) != nullptr) {
                const char* p = line;
                for (const char* c = line; *c != '\0'; ++c)
                    if (*c == ')') p = c + 1;
                int field = 2;
                while (*p != '\0' && field < 22) {
                    if (*p == ' ') ++field;
                    ++p;
                }
                ticks = std::strtoull(p, nullptr, 10);
            }
            std::fclose(stat);
        }
        return static_cast<double>(ticks) * 1000.0 / 100.0;  // USER_HZ is 100 on Linux
    }();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

// Resident and peak resident memory in KiB, from /proc/self/status.
void residentKiB(long& now, long& peak) {
    now = peak = -1;
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        std::sscanf(line, "VmRSS: %ld", &now);
        std::sscanf(line, "VmHWM: %ld", &peak);
    }
    std::fclose(status);
}

bool tracing() {
    static const bool enabled = std::getenv("ORCHARDPOP_STARTUP_TRACE") != nullptr;
    return enabled;
}

}  // namespace

void traceStartup(const char* milestone) {
    if (!tracing()) return;
    long now, peak;
    residentKiB(now, peak);
    std::fprintf(stderr, "startup: %7.1f ms  RSS %6.1f MiB (peak %6.1f)  %s\n", millisSinceProcessStart(),
                 static_cast<double>(now) / 1024.0, static_cast<double>(peak) / 1024.0, milestone);
}

}  // namespace desktop
