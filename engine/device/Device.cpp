/*
 * Keeps the screen size, clock, network state and platform in one shared state that the setters
 * overwrite and the getters read. Now() asks the installed clock, or the system when there is
 * none.
 */
#include "engine/device/Device.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace engine {

namespace {
struct State {
    int w = 1280, h = 720;
    std::function<DateTime()> clock;
    NetworkReachability net = NetworkReachability::ViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

DateTime SystemLocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // Taken from the same instant as the seconds, so the two parts can't disagree.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                               static_cast<int>(ms));
}
}  // namespace

int Device::screenWidth() { return S().w; }
int Device::screenHeight() { return S().h; }
void Device::SetScreenSize(int w, int h) {
    // Sizes below 1 become 1, which keeps divisions by the screen size defined.
    S().w = w > 0 ? w : 1;
    S().h = h > 0 ? h : 1;
}
float Device::dpi() { return 96.0f; }

DateTime Device::Now() { return S().clock ? S().clock() : SystemLocalNow(); }
void Device::SetClock(std::function<DateTime()> clock) { S().clock = std::move(clock); }

NetworkReachability Device::networkReachability() { return S().net; }
void Device::SetNetworkReachability(NetworkReachability r) { S().net = r; }

RuntimePlatform Device::platform() { return S().platform; }
void Device::SetPlatform(RuntimePlatform p) { S().platform = p; }
bool Device::isMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}

std::string Device::deviceUniqueIdentifier() {
    std::ifstream f("/etc/machine-id");
    std::string id;
    // Takes the first word of the file; a missing or blank file leads to the fixed name below.
    if (f >> id && !id.empty()) return id;
    return "desktop";
}

void Device::ResetForTests() { S() = State{}; }

}  // namespace engine
