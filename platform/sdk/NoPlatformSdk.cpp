/*
 * Fails each call with an error naming its target, which PlatformCall logs before using the
 * fallback.
 */
#include "platform/sdk/NoPlatformSdk.h"

PlatformSdk::Result NoPlatformSdk::CallStatic(const std::string& javaClass, const std::string& method,
                                              const std::vector<Arg>& /*args*/) {
    throw PlatformSdkError("no platform SDK on this device for " + javaClass + "." + method);
}
