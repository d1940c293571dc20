/*
 * Turns a broken-down local time into plain integers that can be subtracted: fromLocalTime shifts
 * the fields to calendar numbering, seconds() and day() flatten them, and interval() compares two
 * results of the same kind.
 */
#include "game/data/ClockStamp.h"

#include <cstdint>

#include "game/data/Int32Wrap.h"

namespace {

const int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const uint32_t kSecondsPerYear = 31536000u;
const uint32_t kSecondsPerDay = 86400u;

}  // namespace

// struct tm counts years from 1900 and months from 0, hence the two offsets.
ClockStamp::Parts ClockStamp::fromLocalTime(const struct tm& local) {
    Parts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec;
    return parts;
}

int ClockStamp::daysBeforeMonth(int month) { return month >= 1 && month <= 12 ? kDaysBeforeMonth[month - 1] : 0; }

int ClockStamp::seconds(const Parts& parts) {
    // 1 March gives 59 + 1 - 1 = 59, and so does 29 February with 31 + 29 - 1.
    uint32_t dayIndex = static_cast<uint32_t>(daysBeforeMonth(parts.month) + parts.day - 1);
    uint32_t sum = static_cast<uint32_t>(parts.year) * kSecondsPerYear + dayIndex * kSecondsPerDay +
                   static_cast<uint32_t>(parts.hour) * 3600u + static_cast<uint32_t>(parts.minute) * 60u +
                   static_cast<uint32_t>(parts.second);
    return wrapToInt32(sum);
}

int ClockStamp::day(const Parts& parts) { return 365 * parts.year + daysBeforeMonth(parts.month) + parts.day; }

int ClockStamp::interval(int present, int past) {
    // A clock set back by 30 seconds gives -30, which is returned as 0.
    int difference = wrapToInt32(static_cast<uint32_t>(present) - static_cast<uint32_t>(past));
    return difference < 0 ? 0 : difference;
}
