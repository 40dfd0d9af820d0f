#pragma once
// The engine's log stream: messages by type, listeners by type, gated by a debug switch.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType t);  // "Log", "Warning", "Error", "Assert", "Exception"

class Log {
public:
    // When disabled, Info/Warning/Error write nothing and raise no listener; Assert and Exception always pass.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Also echo messages to stderr (the app turns this on; tests leave it off to keep output clean): warnings and
    // errors always, plain log messages only with plainToo.
    static void SetEcho(bool on, bool plainToo = true);

    static void Info(std::string_view msg);
    static void Warning(std::string_view msg);
    static void Error(std::string_view msg);
    static void Assert(bool condition, std::string_view msg);
    static void Exception(std::string_view msg);
    static void Write(LogType type, std::string_view msg);

    // Raised as (message, stack trace text, type) for every message written.
    static Event<const std::string&, const std::string&, LogType>& messageReceived();

    static void ResetForTests();
};

}  // namespace engine
