/*
 * Fixes the engine clock at chosen UTC moments and compares the stamps and intervals that the
 * manager reports with values worked out separately. A typical test fixes the clock, stores a
 * stamp, moves the clock and reads the interval. The clock and the data singletons are shared by
 * the whole process, so the fixture resets them after each test, and restart() makes the next read
 * come from a reopened store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "base/UtcTimeZone.h"
#include "data/DataFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/data/ClockStamp.h"

namespace {

// UTC seconds of a calendar time.
time_t utc(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    struct tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return timegm(&parts);
}

// The stamp rule worked out in 64 bits and reduced to 32 at the end.
int expectedSecondsStamp(int year, int month, int day, int hour, int minute, int second) {
    // A year has 365 days here, with no entry for leap years. 29 February gives 31 + 29 - 1 = 59
    // and 1 March gives 59 + 1 - 1 = 59, so both share a day. The month must be 1 to 12, as it
    // indexes the table.
    static const int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t sum = int64_t(year) * 31536000 + int64_t(daysBefore[month - 1] + day - 1) * 86400 + hour * 3600 +
                  minute * 60 + second;
    // Going through uint32_t reduces the sum modulo 2^32. Midnight on 1 January 2024 gives 2024 *
    // 31536000 = 63828864000, which leaves 3699321856 and becomes -595645440 as a signed value.
    return static_cast<int32_t>(static_cast<uint32_t>(sum));
}

class ClockTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        utc_ = std::make_unique<UtcTimeZone>();
    }
    void TearDown() override {
        // The singletons go first, while the test's clock and zone are still in place, so nothing
        // they do on the way out sees a different time.
        DataTest::TearDown();
        engine::Clock::useSystemClock();
        utc_.reset();
    }
    static OrchardPopManager* manager() { return OrchardPopManager::sharedDataSave(); }

private:
    std::unique_ptr<UtcTimeZone> utc_;
};

TEST_F(ClockTest, SecondsStampFollowsTheFixedMonthTableAndWraps) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // The dates cover both sides of the leap day, the end of a year and the first second that a
    // signed 32-bit Unix time cannot hold (the 2038 case).
    const Case cases[] = {{2024, 1, 1, 0, 0, 0},      {2024, 2, 29, 23, 59, 59}, {2024, 3, 1, 0, 0, 0},
                          {2025, 12, 31, 23, 59, 59}, {2026, 7, 15, 8, 30, 5},   {1970, 1, 1, 0, 0, 0},
                          {2038, 1, 19, 3, 14, 8}};
    for (const Case& c : cases) {
        engine::Clock::setFixed(utc(c.year, c.month, c.day, c.hour, c.minute, c.second));
        int stamp = manager()->getCurTime();
        EXPECT_EQ(stamp, expectedSecondsStamp(c.year, c.month, c.day, c.hour, c.minute, c.second))
            << c.year << "-" << c.month << "-" << c.day;
        const ClockStamp::Parts& parts = manager()->getLocalTimeParts();
        EXPECT_EQ(parts.year, c.year);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
        EXPECT_EQ(parts.second, c.second);
    }
}

// Intervals follow the stamp's 365-day calendar and can differ from the real elapsed time. A clock
// that went back gives 0, not a negative number.
TEST_F(ClockTest, IntervalsBetweenTwoMomentsCountFixedDays) {
    struct Case {
        const char* name;
        time_t from;
        time_t to;
        int seconds;  // getTimeInterval
    };
    const Case cases[] = {
        {"same moment", utc(2026, 5, 5), utc(2026, 5, 5), 0},
        {"one minute", utc(2026, 5, 5, 12, 0), utc(2026, 5, 5, 12, 1), 60},
        {"next day within a year", utc(2026, 6, 1), utc(2026, 6, 2), 86400},
        {"31 December to 1 January", utc(2025, 12, 31), utc(2026, 1, 1), 86400},
        {"across new year's midnight", utc(2025, 12, 31, 23, 0), utc(2026, 1, 1, 1, 0), 7200},
        {"a full year", utc(2025, 3, 3), utc(2026, 3, 3), 31536000},
        {"no leap day: 28 Feb to 1 Mar 2023", utc(2023, 2, 28), utc(2023, 3, 1), 86400},
        {"no leap day: 29 Feb and 1 Mar share a day", utc(2024, 2, 29), utc(2024, 3, 1), 0},
        {"clock set back an hour", utc(2026, 5, 5, 12), utc(2026, 5, 5, 11), 0},
        {"clock set back a year", utc(2026, 5, 5), utc(2025, 5, 5), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Clock::setFixed(c.from);
        manager()->setLastTime();
        manager()->setLastReturnTime();
        EXPECT_EQ(manager()->getTimeInterval(), 0) << "right after setting the stamp";
        engine::Clock::setFixed(c.to);
        EXPECT_EQ(manager()->getTimeInterval(), c.seconds);
        EXPECT_EQ(manager()->getReturnTimeInterval(), c.seconds);
    }
}

TEST_F(ClockTest, IntervalIsExactAcrossTheThirtyTwoBitWraps) {
    // The stamp passes two kinds of boundary: from the top of the int range
    // to the bottom (a plain difference would be hugely negative) and from
    // -1 to 0. Find the nights where each happens and measure across them.
    time_t signFlip = 0;
    time_t throughZero = 0;
    // The 32-bit range lasts 2^32 / 31536000, about 136 years, so a scan of 229 years meets both
    // boundaries. t starts above 0, which lets 0 mean "not found yet", and the first match is
    // kept.
    for (time_t t = utc(1971, 1, 1, 0); t < utc(2200, 1, 1, 0); t += 86400) {
        int tonight = ClockStamp::seconds(ClockStamp::fromLocalTime(engine::Clock::localTime(t)));
        int tomorrow = ClockStamp::seconds(ClockStamp::fromLocalTime(engine::Clock::localTime(t + 86400)));
        if (tonight > 0 && tomorrow < 0 && signFlip == 0) signFlip = t;
        if (tonight < 0 && tomorrow >= 0 && throughZero == 0) throughZero = t;
    }
    ASSERT_NE(signFlip, 0);
    ASSERT_NE(throughZero, 0);
    for (time_t night : {signFlip, throughZero}) {
        // The start has to lie before the boundary. The stamp passes 0 at 01:04 on 21 November
        // 2042, so 01:00 is just four minutes early enough. The end, 02:00 on the next day, is
        // 90000 seconds later.
        engine::Clock::setFixed(night + 3600);
        manager()->setLastTime();
        engine::Clock::setFixed(night + 86400 + 7200);
        EXPECT_EQ(manager()->getTimeInterval(), 86400 + 3600);
    }
    // The later stamp goes first. From INT32_MAX - 4 it takes 4 steps to the top, 1 to wrap and 5
    // more, 10 in all. Swapped, the difference is -10 and counts as 0.
    EXPECT_EQ(ClockStamp::interval(INT32_MIN + 5, INT32_MAX - 4), 10);
    EXPECT_EQ(ClockStamp::interval(INT32_MAX - 4, INT32_MIN + 5), 0);
}

TEST_F(ClockTest, AMissingStampCountsAsNow) {
    engine::Clock::setFixed(utc(2026, 8, 8));
    EXPECT_EQ(manager()->getTimeInterval(), 0);
    EXPECT_EQ(manager()->getReturnTimeInterval(), 0);
    EXPECT_EQ(manager()->getTimeIntervalDay(), 0);
    EXPECT_EQ(manager()->getLastTime(), manager()->getCurTime());
    EXPECT_EQ(manager()->getLastTimeDay(), manager()->getCurTimeDay());

    // Also when a "last" getter is the first clock operation of a run: the
    // present moment is read for it, not left at some earlier value.
    const time_t present = utc(2026, 9, 9, 9, 9, 9);
    const int secondsNow = expectedSecondsStamp(2026, 9, 9, 9, 9, 9);
    // Day stamps add the day itself, not day - 1: 739490 + 243 + 9 = 739742.
    const int dayNow = 365 * 2026 + 243 + 9;
    struct Case {
        const char* name;
        int (OrchardPopManager::*read)();
        int expected;
    };
    const Case cases[] = {{"getLastTime", &OrchardPopManager::getLastTime, secondsNow},
                          {"getLastReturnTime", &OrchardPopManager::getLastReturnTime, secondsNow},
                          {"getLastTimeDay", &OrchardPopManager::getLastTimeDay, dayNow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting inside the loop makes each getter the first one to need the time in its run.
        restart();
        engine::Clock::setFixed(present);
        EXPECT_EQ((manager()->*c.read)(), c.expected);
    }
}

TEST_F(ClockTest, StoredStampsAreTruncatedAndDamagedOnesCountAsNow) {
    engine::Clock::setFixed(utc(2026, 8, 8));
    const int now = manager()->getCurTime();
    struct Case {
        const char* text;  // stored under "lasttimeinseconds"
        int lastTime;
        int logLines;
    };
    // The fraction is dropped towards zero before the range is judged, so 2147483647.5 and
    // -2147483648.9 still fit while 2147483648 does not. Text without a number reads as 0 and is
    // not logged.
    const Case cases[] = {
        {"123.9", 123, 0},
        {"-123.9", -123, 0},
        {"2147483647.5", INT32_MAX, 0},
        {"-2147483648.9", INT32_MIN, 0},
        {"no number", 0, 0},
        {"1e20", now, 1},
        {"-1e20", now, 1},
        {"2147483648", now, 1},
        {"nan", now, 1},
        {"inf", now, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prefs()->setStringForKey("lasttimeinseconds", c.text);
        std::vector<std::string> lines;
        engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(manager()->getLastTime(), c.lastTime);
        // The sink captures the local vector by reference, so it is taken out before the vector
        // goes. The interval check below runs without it, and its log output is not counted.
        engine::setLogSink(previous);
        EXPECT_EQ(lines.size(), static_cast<size_t>(c.logLines));
        if (c.lastTime == now) {
            EXPECT_EQ(manager()->getTimeInterval(), 0);
        }
    }
}

TEST_F(ClockTest, StampsAreStoredAsDoublesAndReadAfterARestart) {
    engine::Clock::setFixed(utc(2026, 3, 10, 9, 0, 0));
    int stamp = manager()->setLastTime();
    int day = manager()->setLastTimeDay();
    EXPECT_EQ(day, 365 * 2026 + 59 + 10);

    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(stamp));
    // Reading the engine store directly checks the text as saved, not just what SecurePrefs
    // returns.
    EXPECT_EQ(SecurePrefs::decodedText(store()->getStringForKey(SecurePrefs::storedKey("lasttimeinseconds").c_str())),
              text);
    std::snprintf(text, sizeof text, "%f", static_cast<double>(day));
    EXPECT_EQ(SecurePrefs::decodedText(store()->getStringForKey(SecurePrefs::storedKey("lasttimeinday").c_str())),
              text);

    restart();
    engine::Clock::setFixed(utc(2026, 3, 10, 9, 10, 0));
    EXPECT_EQ(manager()->getLastTime(), stamp);
    EXPECT_EQ(manager()->getTimeInterval(), 600);
}

// The time of day plays no part: 23:59 to 00:01 is one day. Over the new year, 365 * 2026 + 1
// minus 365 * 2025 + 365 is also 1.
TEST_F(ClockTest, DayIntervalCountsCalendarDays) {
    struct Case {
        const char* name;
        time_t from;
        time_t to;
        int days;
    };
    const Case cases[] = {
        {"same day, hours later", utc(2026, 4, 4, 0, 5), utc(2026, 4, 4, 23, 55), 0},
        {"next day, minutes later", utc(2026, 4, 4, 23, 59), utc(2026, 4, 5, 0, 1), 1},
        {"next day across the year", utc(2025, 12, 31, 20), utc(2026, 1, 1, 8), 1},
        {"three days", utc(2026, 4, 4), utc(2026, 4, 7), 3},
        {"clock set back a day", utc(2026, 4, 4), utc(2026, 4, 3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Clock::setFixed(c.from);
        manager()->setLastTimeDay();
        engine::Clock::setFixed(c.to);
        EXPECT_EQ(manager()->getTimeIntervalDay(), c.days);
    }
}

}  // namespace
