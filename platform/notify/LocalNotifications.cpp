/*
 * Owns the one facility that notifications go through, created on first use. Install destroys the
 * previous facility together with its state, so a reference from Current must not be kept across
 * it.
 */
#include "platform/notify/LocalNotifications.h"

#include "engine/core/StaticReset.h"
#include "platform/notify/RecordingNotifications.h"

static const engine::JoinReset joinReset("LocalNotifications", &LocalNotifications::ResetForTests);

namespace {
// A local static is ready even if another file's static initialiser asks for it first.
std::unique_ptr<LocalNotifications>& Slot() {
    static std::unique_ptr<LocalNotifications> facility = std::make_unique<RecordingNotifications>();
    return facility;
}
}  // namespace

LocalNotifications& LocalNotifications::Current() { return *Slot(); }

LocalNotifications& LocalNotifications::Install(std::unique_ptr<LocalNotifications> facility) {
    Slot() = facility ? std::move(facility) : std::make_unique<RecordingNotifications>();
    return *Slot();
}

void LocalNotifications::ResetForTests() { Install(nullptr); }
