/*
 * Checks that time can be frozen, shifted and handed back to the system, and that formatted log
 * lines reach a replaceable sink whole. Clock and sink are shared by the process, so each test
 * undoes its change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

TEST(Clock, FixedClockCanBeMovedAndReleased) {
    engine::Clock::setFixed(1700000000);
    EXPECT_EQ(engine::Clock::now(), 1700000000);
    EXPECT_EQ(engine::Clock::nowMicros(), 1700000000LL * 1000000);
    engine::Clock::advance(-86400);
    EXPECT_EQ(engine::Clock::now(), 1700000000 - 86400);
    engine::Clock::useSystemClock();
    EXPECT_FALSE(engine::Clock::isFixed());
    EXPECT_GT(engine::Clock::now(), 1700000000);
}

TEST(Log, FormatsIntoTheSinkIncludingLongLines) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    engine::log("DeviceID:%s", "abc");
    std::string longText(3000, 'x');
    engine::log("%s!", longText.c_str());
    // The sink holds `lines` by reference, so it is removed before the vector goes away.
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "DeviceID:abc");
    EXPECT_EQ(lines[1], longText + "!");
}
