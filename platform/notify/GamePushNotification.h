#pragma once
// Reminders to come back while the game is in the background: on pause it schedules up to five local notifications
// (ids 2-5 at 19:00 one, two, five and seven days on, id 6 on the next Friday at 19:00 unless that day already has
// one); on creation and on resume it cancels them all. It lives on an object that exists for the whole run (the
// start-up framework's) and reads the framework's clock, handed over at creation so this layer stays below the
// save state. The texts are fixed English texts, not language-table entries.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/device/DateTime.h"

class GamePushNotification : public engine::Component {
public:
    using Clock = std::function<engine::DateTime()>;

    static constexpr const char* msg24H1 =
        "⚡⚡Come back warriors! There are many mysterious things need you to explore!";
    static constexpr const char* msg2d = "Mysterious events open frequently, enter Ostrel to explore the truth! ";
    static constexpr const char* msg5d =
        "😟😟😟Master, you haven't opened me for five days, I am so lonely, play with me~";
    static constexpr const char* msg7d =
        "😭😭You haven't opened me for a long time, it's better to uninstall me instead of leaving me alone. 😔😔";
    static constexpr const char* msgFriday =
        "Your lucky Friday! Play the game to try your luck! /Play the game to try your luck on Friday!⭐⭐⭐";
    static constexpr int kFirstId = 1;  // id 1 is reserved: cancelled with the others, never sent
    static constexpr int kLastId = 6;
    static constexpr int kHour = 19;

    // Without a clock the device's local time is used.
    explicit GamePushNotification(Clock clock = {});

    // --- Scene values ---
    engine::Color color{1, 0.26666668f, 0.26666668f, 1};  // background, sent in 8-bit channels
    std::string title;                                    // every notification's message

    void AddNotifications();
    void RemoveNotifications();
    // The next date and time on weekday `dayofweek` (1 Monday ... 5 Friday) at hour h; a Sunday counts into the
    // week that begins the next day.
    engine::DateTime DayOfNextWeekAndHour(int dayofweek, int h) const;
    static void PushLog(const std::string& dt, const std::string& ts, const std::string& msg);
    // The press of a notification's button: nothing to do, the game is opening.
    void OnAction(const std::string& identifier);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // A span of seconds as days.hours:minutes:seconds ("1.07:00:00").
    static std::string SpanText(double seconds);

private:
    engine::DateTime now() const;
    void send(int id, const engine::DateTime& target, const char* text, const char* identifier);
    Clock clock_;
};
