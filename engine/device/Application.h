#pragma once
// Application-wide switches the game sets: frame rate, quitting, version, data location.
#include <string>

namespace engine {

class Application {
public:
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);  // <= 0: as fast as the display allows
    static void Quit();                       // the frame loop ends after this frame
    static bool isFocused();
    static std::string version();
    static void setVersion(std::string v);
    // Folder of the player's saves and crash reports.
    static std::string persistentDataPath();
    static void setPersistentDataPath(std::string dir);
};

}  // namespace engine
