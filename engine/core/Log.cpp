/*
 * Formats and delivers log messages. The level helpers all funnel into Write, which applies the
 * enable switch, echoes to stderr if asked, then raises the shared event under one lock. The
 * switches and the listener list are process-wide, so they last until ResetForTests puts them
 * back.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
bool g_enabled = true;
bool g_echo = false;
bool g_echoPlain = true;
// Built on first use, so code running during another file's static initialisation can already
// subscribe.
Event<const std::string&, const std::string&, LogType>& Listeners() {
    static Event<const std::string&, const std::string&, LogType> e;
    return e;
}
}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::SetEnabled(bool on) { g_enabled = on; }
bool Log::Enabled() { return g_enabled; }
void Log::SetEcho(bool on, bool plainToo) {
    g_echo = on;
    g_echoPlain = plainToo;
}

// The lock is held while listeners run, so messages from several threads reach them one at a time.
// It is recursive because a listener may itself log; a plain mutex would deadlock there. The stack
// trace argument is passed as an empty string.
void Log::Write(LogType type, std::string_view msg) {
    bool always = type == LogType::Assert || type == LogType::Exception;
    if (!g_enabled && !always) return;
    // Art is made on worker threads at start-up, and a bad file logs from there.
    static std::recursive_mutex lock;
    std::lock_guard<std::recursive_mutex> hold(lock);
    std::string text(msg);
    if (g_echo && (g_echoPlain || type != LogType::Log))
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    Listeners().Invoke(text, std::string{}, type);
}

void Log::Info(std::string_view msg) { Write(LogType::Log, msg); }
void Log::Warning(std::string_view msg) { Write(LogType::Warning, msg); }
void Log::Error(std::string_view msg) { Write(LogType::Error, msg); }
// A failed condition only writes a message; execution continues in the caller.
void Log::Assert(bool condition, std::string_view msg) {
    if (!condition) Write(LogType::Assert, msg);
}
void Log::Exception(std::string_view msg) { Write(LogType::Exception, msg); }

Event<const std::string&, const std::string&, LogType>& Log::messageReceived() { return Listeners(); }

void Log::ResetForTests() {
    g_enabled = true;
    g_echo = false;
    g_echoPlain = true;
    Listeners().Clear();
}

}  // namespace engine
