#pragma once
// One static call into the platform SDK with its result read as the expected type. A failing call or a result of
// another type is logged and gives the caller's fallback, so a misbehaving SDK cannot bring the game down.
#include <string>
#include <vector>

#include "platform/sdk/PlatformSdk.h"

class PlatformCall {
public:
    using Args = std::vector<PlatformSdk::Arg>;

    static void Void(const std::string& javaClass, const std::string& method, const Args& args = {});
    static bool Bool(const std::string& javaClass, const std::string& method, const Args& args, bool fallback);
    static int Int(const std::string& javaClass, const std::string& method, const Args& args, int fallback);
    static std::string Text(const std::string& javaClass, const std::string& method, const Args& args,
                            const std::string& fallback);
};
