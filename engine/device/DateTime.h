#pragma once
// A local date and time as a tick count: 100 ns units since 1 January of year 1 (the game stores points in time as
// the decimal text of this count).
#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // 0 Sunday … 6 Saturday
    int dayOfYear() const;  // 1 …
    DateTime date() const { return {ticks - ticks % kTicksPerDay}; }
    DateTime AddSeconds(double s) const { return {ticks + static_cast<std::int64_t>(s * kTicksPerSecond)}; }
    DateTime AddDays(int d) const { return {ticks + d * kTicksPerDay}; }
    double SecondsSince(const DateTime& o) const { return static_cast<double>(ticks - o.ticks) / kTicksPerSecond; }
    std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
