/*
 * Swaps the reminder schedule as the game leaves and returns to the foreground. A pause turns day
 * offsets into dates, and send turns each date into the delay the facility expects. Creation and
 * resume cancel by id range, so no record of what was sent is kept. Times come from the clock
 * given at construction, or from the device without one.
 */
#include "platform/notify/GamePushNotification.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "platform/notify/LocalNotifications.h"

namespace {

using engine::DateTime;
constexpr std::int64_t kTicksPerHour = 3600 * DateTime::kTicksPerSecond;

// Clamping first keeps a component outside 0 to 1 from wrapping in the cast; 0.26666668 becomes
// 68.
std::uint8_t Channel8(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

GamePushNotification::GamePushNotification(Clock clock) : clock_(std::move(clock)) {}

DateTime GamePushNotification::now() const { return clock_ ? clock_() : engine::Device::Now(); }

std::string GamePushNotification::SpanText(double seconds) {
    const bool negative = seconds < 0;
    // Rounding comes before the split into fields, so 59.6 seconds reads 00:01:00 and the seconds
    // field never shows 60.
    auto s = static_cast<long long>(std::llround(std::fabs(seconds)));
    char buf[48];
    const long long days = s / 86400;
    s %= 86400;
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days, s / 3600, s / 60 % 60,
                      s % 60);
    else
        std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", negative ? "-" : "", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

void GamePushNotification::PushLog(const std::string& dt, const std::string& ts, const std::string& msg) {
    engine::Log::Info("推送:日期:" + dt + ":剩余时间:" + ts + ":内容:" + msg);
}

void GamePushNotification::OnAction(const std::string& /*identifier*/) {}

DateTime GamePushNotification::DayOfNextWeekAndHour(int dayofweek, int h) const {
    const DateTime at = now();
    const DateTime today = at.date();
    const int w = today.dayOfWeek();  // Sunday 0 ... Saturday 6
    const DateTime monday = today.AddDays(1 - w);
    // On a Wednesday w is 3, so Monday lies two days back and Friday (5) two days ahead.
    const DateTime candidate{monday.AddDays(dayofweek - 1).ticks + h * kTicksPerHour};
    // The comparison is strict, so at exactly the hour the answer is a week later. On a Friday at
    // 20:00 the days added below are 8 - 5 + 5 - 1 = 7.
    if (at < candidate) return candidate;
    return {today.AddDays(8 - w + dayofweek - 1).ticks + h * kTicksPerHour};
}

void GamePushNotification::send(int id, const DateTime& target, const char* text, const char* identifier) {
    const double delay = target.SecondsSince(now());
    LocalNotification n;
    n.id = id;
    n.delaySeconds = delay;
    n.title = text;
    n.message = title;
    n.color = {Channel8(color.r), Channel8(color.g), Channel8(color.b), Channel8(color.a)};
    // The facility may keep the callback after this call returns, so it captures a handle and
    // tests it at the press instead of relying on a bare pointer.
    engine::Handle<GamePushNotification> self(this);
    n.actions.push_back({identifier, "title", [self](const std::string& pressed) {
                             if (self) self->OnAction(pressed);
                         }});
    LocalNotifications::Current().Send(n);
    PushLog(target.ToString(), SpanText(delay), text);
}

void GamePushNotification::AddNotifications() {
    struct Entry {
        int id, days;
        const char* text;
        const char* identifier;
    };
    static constexpr Entry kEntries[] = {
        {2, 1, msg24H1, "24h"}, {3, 2, msg2d, "d2"}, {4, 5, msg5d, "d5"}, {5, 7, msg7d, "d7"}};
    const DateTime today = now().date();
    bool fridayTaken = false;
    const DateTime friday = DayOfNextWeekAndHour(5, kHour);
    for (const Entry& e : kEntries) {
        // Days are counted from midnight today, so the hour of the pause does not shift the
        // reminder: a pause at 23:00 puts the first one 20 hours away.
        const DateTime target{today.AddDays(e.days).ticks + kHour * kTicksPerHour};
        send(e.id, target, e.text, e.identifier);
        // Only the dates are compared. Paused on a Thursday, the one-day reminder takes the
        // Friday; paused on a Monday, the offsets 1, 2, 5 and 7 miss it and id 6 is sent.
        fridayTaken |= target.date() == friday.date();
    }
    // One reminder a day: a Friday that already has one gets no second.
    if (!fridayTaken) send(6, friday, msgFriday, "Friday");
}

void GamePushNotification::RemoveNotifications() {
    LocalNotifications& facility = LocalNotifications::Current();
    for (int id = kFirstId; id <= kLastId; ++id) facility.Cancel(id);
    facility.ClearShown();
}

void GamePushNotification::Awake() { RemoveNotifications(); }

void GamePushNotification::OnApplicationPause(bool paused) {
    if (paused)
        AddNotifications();
    else
        RemoveNotifications();
}
