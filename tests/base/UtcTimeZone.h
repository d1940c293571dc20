#pragma once
// Sets TZ to UTC for its lifetime, so that local time is the UTC time a test
// freezes the clock at, and puts the previous zone back afterwards.
#include <cstdlib>
#include <ctime>
#include <string>

class UtcTimeZone {
public:
    UtcTimeZone() {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) savedTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcTimeZone() {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    UtcTimeZone(const UtcTimeZone&) = delete;
    UtcTimeZone& operator=(const UtcTimeZone&) = delete;

private:
    bool hadTz_ = false;
    std::string savedTz_;
};
