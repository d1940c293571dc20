/*
 * Serves the time either from the system or from a frozen value, chosen by an atomic flag at each
 * read. The frozen value is kept in microseconds, and both read functions derive their result from
 * it.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <sys/time.h>

namespace engine {
namespace {
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_fixedMicros{0};
}  // namespace

time_t Clock::now() {
    if (g_fixed.load()) return static_cast<time_t>(g_fixedMicros.load() / 1000000);
    return time(nullptr);
}

int64_t Clock::nowMicros() {
    if (g_fixed.load()) return g_fixedMicros.load();
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

struct tm Clock::localTime(time_t t) {
    struct tm result {};
    localtime_r(&t, &result);
    return result;
}

void Clock::setFixed(time_t seconds) {
    // The value is stored before the flag, so a thread that sees the clock become frozen does not
    // read an older value.
    g_fixedMicros.store(static_cast<int64_t>(seconds) * 1000000);
    g_fixed.store(true);
}

// Has no visible effect while the system clock is in use, and setFixed() overwrites the sum.
void Clock::advance(int64_t seconds) { g_fixedMicros.fetch_add(seconds * 1000000); }

void Clock::useSystemClock() { g_fixed.store(false); }

bool Clock::isFixed() { return g_fixed.load(); }

}  // namespace engine
