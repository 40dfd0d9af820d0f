// The come-back reminders: what a pause schedules on each weekday (the Friday one only on a day no other takes),
// and that creation and resume cancel them all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/DateTime.h"
#include "platform/notify/GamePushNotification.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/notify/RecordingNotifications.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::DateTime;

// Lets a test read back what the component scheduled. LocalNotifications owns the recording
// facility, and `facility` is a borrowed pointer into it. The downcast in SetUp relies on Install
// returning the very object passed in.
class GamePushNotificationTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        facility = static_cast<RecordingNotifications*>(
            &LocalNotifications::Install(std::make_unique<RecordingNotifications>()));
    }
    // The component on an object of its own, reading the test's clock.
    GamePushNotification* Create() {
        // The lambda reads `now` at each call, so a SetNow made after Create still reaches the
        // component.
        return engine::GameObject::Create("FrameworkInit")->AddComponent<GamePushNotification>([this] { return now; });
    }
    // Turns the stored delay back into a date by adding it to the current `now`. That is right
    // while the clock stands where it stood at scheduling; after another SetNow the result shifts
    // with it. Gives nullopt when the id is not pending.
    std::optional<DateTime> Fires(int id) const {
        auto n = facility->pending.find(id);
        if (n == facility->pending.end()) return std::nullopt;
        return DateTime{now.ticks + static_cast<std::int64_t>(n->second.delaySeconds * DateTime::kTicksPerSecond)};
    }
    RecordingNotifications* facility = nullptr;
};

struct WeekdayCase {
    const char* what;
    int day, hour;  // of March 2024: the 11th is a Monday
    int fridayDay;  // the Friday reminder's day, 0 when none is sent
};

TEST_F(GamePushNotificationTest, APauseSchedulesFourRemindersAndTheFridayOneOnADayOfItsOwn) {
    // The four fixed reminders fall 1, 2, 5 and 7 days ahead, so the Friday one needs a Friday
    // that none of them hits. From Monday 11 they take 12, 13, 16 and 18, leaving Friday 15 free;
    // from Wednesday 13, day 15 is already the two-day one. On Friday 15 itself, 18:00 still has
    // 19:00 to come, but from 19:00 on the next Friday, 22, belongs to the seven-day one.
    const WeekdayCase cases[] = {
        {"Monday", 11, 10, 15},       {"Tuesday", 12, 10, 15},     {"Saturday", 16, 10, 22},
        {"Friday 18:00", 15, 18, 15}, {"Friday 19:00", 15, 19, 0}, {"Friday 21:30", 15, 21, 0},
        {"Wednesday", 13, 10, 0},     {"Thursday", 14, 23, 0},     {"Sunday", 10, 10, 0},
    };
    GamePushNotification* push = Create();
    for (const WeekdayCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetNow(DateTime::FromParts(2024, 3, c.day, c.hour, c.hour == 21 ? 30 : 0));
        // One component serves all rows, so the previous row's reminders and log lines must go
        // before the counts below mean anything.
        facility->pending.clear();
        infos.clear();
        push->OnApplicationPause(true);
        const int days[] = {1, 2, 5, 7};
        for (int id = 2; id <= 5; ++id) {
            ASSERT_TRUE(Fires(id)) << "id " << id;
            // The hour of the pause does not shift the reminder: paused on Friday at 21:30, id 2
            // still fires on Saturday at 19:00, 21.5 hours later.
            EXPECT_EQ(*Fires(id), DateTime::FromParts(2024, 3, c.day, 19).AddDays(days[id - 2])) << "id " << id;
        }
        EXPECT_FALSE(Fires(1));
        if (c.fridayDay) {
            ASSERT_TRUE(Fires(6));
            EXPECT_EQ(*Fires(6), DateTime::FromParts(2024, 3, c.fridayDay, 19));
            EXPECT_EQ(Fires(6)->dayOfWeek(), 5);
        } else {
            EXPECT_FALSE(Fires(6)) << "on " << Fires(6).value_or(DateTime{}).ToString();
        }
        EXPECT_EQ(infos.size() - facility->pending.size(), facility->pending.size()) << "one log line per reminder";
    }
}

TEST_F(GamePushNotificationTest, EachReminderCarriesItsTextColourAndButton) {
    SetNow(DateTime::FromParts(2024, 3, 15, 18));  // a Friday before 19:00: all five
    GamePushNotification* push = Create();
    push->title = "Marble time";
    infos.clear();
    push->AddNotifications();
    struct Expect {
        int id;
        const char* text;
        const char* action;
    } expected[] = {{2, GamePushNotification::msg24H1, "24h"},
                    {3, GamePushNotification::msg2d, "d2"},
                    {4, GamePushNotification::msg5d, "d5"},
                    {5, GamePushNotification::msg7d, "d7"},
                    {6, GamePushNotification::msgFriday, "Friday"}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.id);
        const LocalNotification& n = facility->pending.at(e.id);
        // The reminder's text travels as the notification's title, and the component's own title
        // as its message.
        EXPECT_EQ(n.title, e.text);
        EXPECT_EQ(n.message, "Marble time");
        EXPECT_EQ(n.color, (std::array<std::uint8_t, 4>{255, 68, 68, 255}));
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        EXPECT_EQ(n.largeIcon, "");
        EXPECT_EQ(n.soundName, "");
        EXPECT_EQ(n.channel, "default");
        ASSERT_EQ(n.actions.size(), 1u);
        EXPECT_EQ(n.actions[0].identifier, e.action);
        EXPECT_EQ(n.actions[0].label, "title");
        EXPECT_TRUE(facility->Press(e.id, e.action));
    }
    EXPECT_EQ(std::string(GamePushNotification::msg2d).back(), ' ');
    // The Friday one in an hour; the log line gives the date, the time left and the text.
    EXPECT_DOUBLE_EQ(facility->pending.at(6).delaySeconds, 3600);
    const std::string line =
        std::string("推送:日期:2024-03-15 19:00:00:剩余时间:01:00:00:内容:") + GamePushNotification::msgFriday;
    EXPECT_NE(std::find(infos.begin(), infos.end(), line), infos.end());
    // Seven days on at 19:00 is 7 days and 1 hour from Friday 18:00, so the time left gains a day
    // count and a dot before the hours.
    EXPECT_NE(
        std::find(infos.begin(), infos.end(),
                  std::string("推送:日期:2024-03-22 19:00:00:剩余时间:7.01:00:00:内容:") + GamePushNotification::msg7d),
        infos.end());
}

// Creation clears what an earlier run left; a resume cancels ids 1-6 and clears those still shown.
TEST_F(GamePushNotificationTest, CreationAndResumeCancelEveryReminder) {
    facility->pending[4] = LocalNotification{};
    Create();
    EXPECT_TRUE(facility->pending.empty());
    // The counters are running totals: creation accounts for six cancels, and the pause and resume
    // below together add six more.
    EXPECT_EQ(facility->cancels, 6);
    EXPECT_EQ(facility->clears, 1);

    SetNow(DateTime::FromParts(2024, 3, 11, 10));
    eng->SetFocus(false);
    EXPECT_EQ(facility->pending.size(), 5u);
    eng->SetFocus(true);
    EXPECT_TRUE(facility->pending.empty());
    EXPECT_EQ(facility->cancels, 12);
    EXPECT_EQ(facility->clears, 2);
}

}  // namespace
