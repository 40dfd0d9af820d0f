#pragma once
// Facts about the device: screen size, local date and time (through an injectable clock), network reachability
// and platform.
#include <functional>
#include <string>

#include "engine/device/DateTime.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WindowsEditor };

class Device {
public:
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int w, int h);  // the back end keeps this current
    static float dpi();

    // Local date and time now. Tests and replays install their own clock.
    static DateTime Now();
    static void SetClock(std::function<DateTime()> clock);  // empty: the system's local clock

    static NetworkReachability networkReachability();
    static void SetNetworkReachability(NetworkReachability r);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static std::string deviceUniqueIdentifier();

    static void ResetForTests();
};

}  // namespace engine
