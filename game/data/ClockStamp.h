#pragma once
// The stamps of the stamina and day clocks, computed from the device's
// local time with a fixed month table: leap days are not counted, so
// 29 February and 1 March share a day index, and every year is 365 days.
//
// The seconds stamp is formed in 32-bit two's-complement arithmetic and
// wraps (a full year number times 31,536,000 does not fit); only
// differences of two stamps are used, and interval() takes them modulo 2^32,
// which is exact for gaps below about 68 years.
#include <ctime>

class ClockStamp {
public:
    struct Parts {
        int year = 0;   // full calendar year, e.g. 2024
        int month = 0;  // 1..12
        int day = 0;    // day of month, 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    static Parts fromLocalTime(const struct tm& local);
    // year * 31,536,000 + day index * 86,400 + hour * 3,600 + minute * 60 + second,
    // day index = days before the month + day of month - 1.
    static int seconds(const Parts& parts);
    // 365 * year + days before the month + day of month.
    static int day(const Parts& parts);
    // present - past, wrapping like the stamps; 0 when that is negative.
    static int interval(int present, int past);
    // Days of the year before the first of `month` (1..12); 0 outside.
    static int daysBeforeMonth(int month);
};
