#pragma once
// A platform SDK for tests and the autoplayer: records every call, returns scripted results and answers with the
// engine messages a phone SDK sends. By default a shown video finishes (onFinishWatchVideo), a purchase
// succeeds (onPurchaseItemComplete in the form of the build that asked) and the cloud calls work on one cloud slot:
// an upload fills it (OnSnapshotSaved), a load answers with it (OnSnapshotLoaded, or OnSnapshotLoadedErr while it
// is empty) and the automatic upload's request answers with it (OnSnapshotAutoSaved).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/PlatformSdk.h"

class ScriptedPlatformSdk : public PlatformSdk {
public:
    struct Call {
        std::string javaClass;
        std::string method;
        std::vector<Arg> args;
    };
    using Reaction = std::function<Result(const Call&)>;

    Result CallStatic(const std::string& javaClass, const std::string& method, const std::vector<Arg>& args) override;

    // Installs a fresh scripted SDK and returns it.
    static ScriptedPlatformSdk& Install();

    // The result of every later call of `method` (without a reaction: empty).
    void SetResult(const std::string& method, Result r);
    // Replaces the reaction to `method` (also replaces the default video and purchase answers).
    void OnCall(const std::string& method, Reaction reaction);
    // Makes every call of `method` throw PlatformSdkError with `what`.
    void FailOn(const std::string& method, const std::string& what);

    // Calls of `method`, in order.
    std::vector<Call> CallsOf(const std::string& method) const;
    std::size_t CountOf(const std::string& method) const;

    // Queues an engine message to the object `receiver`, as the phone SDK answers.
    void Answer(const std::string& method, const std::string& text) const;

    std::vector<Call> calls;
    std::string receiver = "FrameworkInit";  // object holding VeskPlatform and FrameworkInit
    bool videosFinish = true;
    bool purchasesSucceed = true;
    std::string cloudSlot;                                 // the cloud copy
    std::function<void(const std::string&)> cloudWritten;  // told of every upload into the slot

private:
    Result react(const Call& c);
    std::map<std::string, Result> results_;
    std::map<std::string, Reaction> reactions_;
    std::map<std::string, std::string> failures_;
};
