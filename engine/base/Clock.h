#pragma once
// Every wall-clock read of the engine and the game goes through here, so
// tests can freeze or move time. By default the real system clock is used.
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // Seconds since 1970-01-01 UTC, like time(nullptr).
    static time_t now();
    // Microseconds since 1970-01-01 UTC, like gettimeofday.
    static int64_t nowMicros();
    // Broken-down local time of `t` (localtime_r).
    static struct tm localTime(time_t t);
    // Local time of now().
    static struct tm localNow() { return localTime(now()); }

    // Test control: freeze the clock at `seconds` (micro part 0).
    static void setFixed(time_t seconds);
    // Moves a frozen clock forwards (or backwards with a negative value).
    static void advance(int64_t seconds);
    // Back to the system clock.
    static void useSystemClock();
    static bool isFixed();
};

}  // namespace engine
