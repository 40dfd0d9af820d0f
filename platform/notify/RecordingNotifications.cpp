/*
 * Keeps notifications in a map by id and counts the cancel and clear calls. No timer runs on the
 * delay, so an entry stays until it is cancelled or replaced, and Press leaves it in place.
 */
#include "platform/notify/RecordingNotifications.h"

#include "engine/core/Log.h"

void RecordingNotifications::Send(const LocalNotification& n) {
    pending[n.id] = n;
    engine::Log::Info("notify: #" + std::to_string(n.id) + " in " +
                      std::to_string(static_cast<long long>(n.delaySeconds)) + " s, \"" + n.title +
                      "\" (kept in memory only)");
}

void RecordingNotifications::Cancel(int id) {
    // Counted even when nothing is pending under the id; the log line needs a real removal.
    ++cancels;
    if (pending.erase(id)) engine::Log::Info("notify: #" + std::to_string(id) + " cancelled");
}

void RecordingNotifications::ClearShown() {
    ++clears;
    engine::Log::Info("notify: shown notifications cleared");
}

bool RecordingNotifications::Press(int id, const std::string& identifier) {
    auto n = pending.find(id);
    if (n == pending.end()) return false;
    for (const NotificationAction& a : n->second.actions)
        if (a.identifier == identifier) {
            // An action without a callback still counts as pressed.
            if (a.onAction) a.onAction(identifier);
            return true;
        }
    return false;
}
