/*
 * Watches the log and quits the application on a failure. Awake subscribes, OnLog judges each
 * message, and OnDestroy ends the subscription.
 */
#include "platform/ui/ExceptionHandler.h"

#include "engine/device/Application.h"
#include "engine/device/Device.h"

void ExceptionHandler::Awake() {
    // Read only here, so turning IsHandler on after Awake has no effect.
    if (!IsHandler) return;
    listener_ = engine::Log::messageReceived().Add(
        [this](const std::string&, const std::string&, engine::LogType type) { OnLog(type); });
}

void ExceptionHandler::OnDestroy() {
    if (listener_) engine::Log::messageReceived().Remove(listener_);
    listener_ = 0;
}

void ExceptionHandler::OnLog(engine::LogType type) {
    // Recorded before the tests, so messages that are no failure set it too.
    logType = engine::LogTypeName(type);
    const bool failure =
        type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception;
    const engine::RuntimePlatform platform = engine::Device::platform();
    const bool quits =
        platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::WindowsEditor;
    if (failure && IsQuitWhenException && quits) engine::Application::Quit();
}
