/*
 * Passes analytics events, page requests and settings to the platform SDK's Java class by method
 * name, and reads remote values from it. The calls without a result go through Send, which tests
 * the gate in Open; the two getters test it themselves because they must return something when it
 * is closed. Player steps and milestones are first turned into an event name and then leave
 * through OnCustomEvent.
 */
#include "data/HarloManager.h"

#include "engine/core/StaticReset.h"

#include "data/FrameworkInit.h"
#include "data/VeskPlatform.h"
#include "platform/sdk/PlatformCall.h"

static const engine::JoinReset joinReset("HarloManager", &HarloManager::ResetForTests);

const std::string HarloManager::JAVA_CLASS = "vesk.common.VeskPlatform";
bool HarloManager::pay_estimate = false;

namespace {

// Needs both a phone and a version other than the Google one. The phone test comes first, so
// elsewhere the version is not asked for.
bool Open() { return HarloManager::isPhonePlatform() && !VeskPlatform::isGoogleVersion(); }

// With the gate closed the call is dropped without a log line or a result, so callers need no
// platform check of their own.
void Send(const std::string& method, const PlatformCall::Args& args = {}) {
    if (Open()) PlatformCall::Void(HarloManager::JAVA_CLASS, method, args);
}

}  // namespace

bool HarloManager::isPhonePlatform() { return VeskPlatform::isPhonePlatform(); }

void HarloManager::GameUiShow(const std::string& pageName) { Send("GameUiShow", {pageName}); }
void HarloManager::GameUiClick(const std::string& pageName) { Send("GameUiClick", {pageName}); }
void HarloManager::OnCustomEvent(const std::string& eventName) { Send("OnCustomEvent", {eventName}); }
void HarloManager::OnLevelStart(const std::string& levelId) { Send("OnLevelStart", {levelId}); }
void HarloManager::OnLevelFinish(const std::string& levelId) { Send("OnLevelFinish", {levelId}); }
void HarloManager::OnLevelFailed(const std::string& levelId) { Send("OnLevelFailed", {levelId}); }
void HarloManager::OnLevelGiveUp(const std::string& levelId) { Send("OnLevelGiveUp", {levelId}); }
void HarloManager::OnUnlockLevel(const std::string& levelId) { Send("OnUnlockLevel", {levelId}); }
void HarloManager::SetBlockAd(bool isBlockAd) { Send("SetBlockAd", {isBlockAd}); }
void HarloManager::SetPlayingGame(bool playingGame) { Send("SetPlayingGame", {playingGame}); }

std::string HarloManager::GetObrinRemoteConfigString(const std::string& key) {
    return Open() ? PlatformCall::Text(JAVA_CLASS, "GetObrinRemoteConfigString", {key}, "") : std::string();
}

// A closed gate gives 0, which the caller cannot tell from a remote value that really is 0.
int HarloManager::GetObrinRemoteConfigInt(const std::string& key) {
    return Open() ? PlatformCall::Int(JAVA_CLASS, "GetObrinRemoteConfigInt", {key}, 0) : 0;
}

void HarloManager::ShowPrivacyPolicy() { Send("ShowPrivacyPolicy"); }
void HarloManager::ShowUserProtocolDetail() { Send("ShowUserProtocolDetail"); }
void HarloManager::ShowPrivacyPolicyDetail() { Send("ShowPrivacyPolicyDetail"); }
void HarloManager::ShowChildUserProtocolDetail() { Send("ShowChildUserProtocolDetail"); }
void HarloManager::ShowChildPrivacyPolicyDetail() { Send("ShowChildPrivacyPolicyDetail"); }
void HarloManager::ShowUserCenter() { Send("ShowUserCenter"); }

// Two numbered series differ only by the underscore: step 0 gives "event1", while step 11 gives
// "event_1" (11 - 10). The names are what the SDK receives, so changing one changes the reported
// event.
std::string HarloManager::NewPlayerEventName(int step) {
    switch (step) {
        case 0:
            return "event1";
        case 1:
            return "event2";
        case 2:
            return "event3";
        case 3:
            return "event4";
        case 4:
            return "event5";
        case 100:
            return "shop";
        case 101:
            return "endless";
        case 102:
            return "strengthen";
        case 103:
            return "Signin";
        case 104:
            return "setup";
        case 105:
            return "turntable";
        case 106:
            return "renwu";
        default:
            break;
    }
    // 11 … 19: "event_1" … "event_9".
    if (step >= 11 && step <= 19) return "event_" + std::to_string(step - 10);
    // Steps in the gaps, such as 5, 10 or 20, end here, and OnNewPlayerEvent then sends nothing.
    return {};
}

void HarloManager::OnNewPlayerEvent(int step) {
    if (!FrameworkInit::isNewPlayer) return;
    std::string name = NewPlayerEventName(step);
    if (!name.empty()) OnCustomEvent(name);
}

void HarloManager::OnNewEvent(NEW_EVENT evnt) {
    std::string name = NewEventName(evnt);
    if (!name.empty()) OnCustomEvent(name);
}

// The switch is copied once, so a later change of it is not seen until Start runs again.
void HarloManager::Start() { pay_estimate = VeskPlatform::getSwichState("pay_estimate"); }

void HarloManager::ResetForTests() { pay_estimate = false; }
