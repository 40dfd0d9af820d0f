#pragma once
// No platform SDK (the desktop): the bridge's gates keep calls away from it; a call that still arrives fails.
#include "platform/sdk/PlatformSdk.h"

class NoPlatformSdk : public PlatformSdk {
public:
    Result CallStatic(const std::string& javaClass, const std::string& method, const std::vector<Arg>& args) override;
};
