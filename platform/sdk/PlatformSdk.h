#pragma once
// The phone platform's SDK as the bridge sees it: static methods on named platform classes, called by method name
// with plain arguments. The desktop has none (NoPlatformSdk); tests and the autoplayer script one
// (ScriptedPlatformSdk); a phone back end plugs in here. Answers come back later as engine messages.
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

class PlatformSdk {
public:
    using Arg = std::variant<bool, int, float, std::string, std::vector<std::string>>;
    using Result = std::variant<std::monostate, bool, int, std::string>;

    virtual ~PlatformSdk() = default;

    // One static call of `method` on `javaClass`. A failing call throws PlatformSdkError.
    virtual Result CallStatic(const std::string& javaClass, const std::string& method,
                              const std::vector<Arg>& args) = 0;

    // The SDK in use; NoPlatformSdk until one is installed.
    static PlatformSdk& Current();
    // Replaces the SDK in use (null: back to NoPlatformSdk) and returns the installed one.
    static PlatformSdk& Install(std::unique_ptr<PlatformSdk> sdk);
    static void ResetForTests();
};

class PlatformSdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
