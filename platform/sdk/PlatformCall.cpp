/*
 * Makes the SDK call in Invoke, which turns an exception into an empty optional, and lets Read
 * pick the typed value or the fallback. Void ignores the result, so only the log shows that such a
 * call failed.
 */
#include "platform/sdk/PlatformCall.h"

#include <optional>

#include "engine/core/Log.h"

namespace {

std::optional<PlatformSdk::Result> Invoke(const std::string& javaClass, const std::string& method,
                                          const PlatformCall::Args& args) {
    try {
        return PlatformSdk::Current().CallStatic(javaClass, method, args);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("e ") + e.what());
    }
    return std::nullopt;
}

template <class T>
T Read(const std::string& javaClass, const std::string& method, const PlatformCall::Args& args, T fallback) {
    auto r = Invoke(javaClass, method, args);
    if (!r) return fallback;
    // The kind must match exactly, with no conversion: an int 1 returned to Bool gives the
    // fallback, and so does the empty result of a method that returns nothing.
    if (const T* v = std::get_if<T>(&*r)) return *v;
    engine::Log::Error("Platform call " + method + " gave a result of the wrong kind; using its fallback");
    return fallback;
}

}  // namespace

void PlatformCall::Void(const std::string& javaClass, const std::string& method, const Args& args) {
    Invoke(javaClass, method, args);
}

bool PlatformCall::Bool(const std::string& javaClass, const std::string& method, const Args& args, bool fallback) {
    return Read<bool>(javaClass, method, args, fallback);
}

int PlatformCall::Int(const std::string& javaClass, const std::string& method, const Args& args, int fallback) {
    return Read<int>(javaClass, method, args, fallback);
}

std::string PlatformCall::Text(const std::string& javaClass, const std::string& method, const Args& args,
                               const std::string& fallback) {
    return Read<std::string>(javaClass, method, args, fallback);
}
