#pragma once
// The device's local-notification facility as the game uses it: send one (it fires after its delay, also when the
// game is closed), cancel one by id, clear those still shown. The desktop installs the recording facility
// (RecordingNotifications); a phone back end plugs in here.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A button on a notification. Pressing it calls onAction with the identifier.
struct NotificationAction {
    std::string identifier;
    std::string label;
    std::function<void(const std::string& identifier)> onAction;
};

struct LocalNotification {
    int id = 0;
    double delaySeconds = 0;  // from the moment it is sent
    std::string title;
    std::string message;
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};  // background, red green blue alpha
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string largeIcon;  // empty: none
    std::string soundName;  // empty: the channel's sound
    std::string channel = "default";
    std::vector<NotificationAction> actions;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Schedules n; one already pending under the same id is replaced.
    virtual void Send(const LocalNotification& n) = 0;
    virtual void Cancel(int id) = 0;
    // Removes every notification of the game that is still shown.
    virtual void ClearShown() = 0;

    // The facility in use; the recording one until another is installed.
    static LocalNotifications& Current();
    // Replaces the facility (null: a fresh recording one) and returns the installed one.
    static LocalNotifications& Install(std::unique_ptr<LocalNotifications> facility);
    static void ResetForTests();
};
