/*
 * Holds the frame rate, version and data folder as process-wide values, while quitting and focus
 * are passed on to the engine if one exists.
 */
#include "engine/device/Application.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
int g_fps = 60;
std::string g_version = "1.0.0";
std::string g_dataPath;
}  // namespace

int Application::targetFrameRate() { return g_fps; }
void Application::setTargetFrameRate(int fps) { g_fps = fps; }
void Application::Quit() {
    if (Engine::exists()) Engine::get().Quit();
}
// Without an engine the application counts as focused.
bool Application::isFocused() { return !Engine::exists() || Engine::get().focused(); }
std::string Application::version() { return g_version; }
void Application::setVersion(std::string v) { g_version = std::move(v); }
std::string Application::persistentDataPath() { return g_dataPath; }
void Application::setPersistentDataPath(std::string dir) { g_dataPath = std::move(dir); }

}  // namespace engine
