/*
 * Converts between a tick count and calendar fields. Ticks split into whole days and a time within
 * the day: the day count goes through a pair of inverse conversions, while the time fields are
 * plain remainders and quotients. Nothing is cached, so each date getter converts anew from the
 * ticks.
 */
#include "engine/device/DateTime.h"

#include <cstdio>

namespace engine {

namespace {
// Days from 0001-01-01 (proleptic Gregorian) to the given civil date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. 0001-01-01 becomes year 0 with doy 306, and 306 - 306 gives day 0.
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    std::int64_t daysFrom0000Mar1 = era * 146097 + doe;
    return daysFrom0000Mar1 - 306;  // 0001-01-01 is day 306 after 0000-03-01
}
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days + 306;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of a
    // 400-year era, where doe 146096 would otherwise give 400 instead of 399.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    std::int64_t days = DaysFromCivil(year, month, day);
    // The time is added without a range check, so hour 24 lands on midnight of the next day.
    return {days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond +
            static_cast<std::int64_t>(millisecond) * 10'000};
}

int DateTime::year() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::hour() const { return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::minute() const { return static_cast<int>(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::second() const { return static_cast<int>(ticks % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::millisecond() const { return static_cast<int>(ticks % kTicksPerSecond / 10'000); }
int DateTime::dayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }  // 0001-01-01: Monday
int DateTime::dayOfYear() const { return static_cast<int>(ticks / kTicksPerDay - DaysFromCivil(year(), 1, 1)) + 1; }

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
    return buf;
}

}  // namespace engine
