#pragma once
// Ends the game on the first error, failed assertion or exception in the log, on Android and in the development
// editor, so a broken state is never played on. Off unless the scene turns IsHandler on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

class ExceptionHandler : public engine::Component {
public:
    bool IsHandler = false;
    bool IsQuitWhenException = true;
    std::string logType;  // the type name of the last message seen

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLog(engine::LogType type);

    engine::Event<const std::string&, const std::string&, engine::LogType>::Id listener_ = 0;
};
