#pragma once
// The desktop's notification facility: it keeps the schedule in memory and logs every entry, shows nothing and
// leaves nothing behind when the game ends (no daemon, timer or file). A desktop window loses focus often, and a
// reminder that outlives the process would need something left running; tests read the schedule from here.
#include <map>
#include <string>

#include "platform/notify/LocalNotifications.h"

class RecordingNotifications : public LocalNotifications {
public:
    void Send(const LocalNotification& n) override;
    void Cancel(int id) override;
    void ClearShown() override;

    // Presses the action `identifier` of the pending notification `id`, as the device would; false when there is
    // no such notification or action.
    bool Press(int id, const std::string& identifier);

    std::map<int, LocalNotification> pending;  // by id
    int cancels = 0;                           // Cancel calls, for the tests
    int clears = 0;                            // ClearShown calls
};
