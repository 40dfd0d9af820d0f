/*
 * Holds the SDK in use in a single slot, filled on first use. Install destroys the previous one,
 * so references obtained earlier from Current or Install end there.
 */
#include "platform/sdk/PlatformSdk.h"

#include "engine/core/StaticReset.h"

#include "platform/sdk/NoPlatformSdk.h"

static const engine::JoinReset joinReset("PlatformSdk", &PlatformSdk::ResetForTests);

namespace {
std::unique_ptr<PlatformSdk>& Slot() {
    static std::unique_ptr<PlatformSdk> sdk = std::make_unique<NoPlatformSdk>();
    return sdk;
}
}  // namespace

PlatformSdk& PlatformSdk::Current() { return *Slot(); }

PlatformSdk& PlatformSdk::Install(std::unique_ptr<PlatformSdk> sdk) {
    Slot() = sdk ? std::move(sdk) : std::make_unique<NoPlatformSdk>();
    return *Slot();
}

void PlatformSdk::ResetForTests() { Install(nullptr); }
