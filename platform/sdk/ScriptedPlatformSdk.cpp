/*
 * Takes each call through fixed stages: record it, throw if a failure is scripted, let a reaction
 * take over, else give the default answers and return the scripted result. The scripts are keyed
 * by method name alone, so the class name has no influence. Answers are queued as engine messages,
 * separate from the call's return value.
 */
#include "platform/sdk/ScriptedPlatformSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
// Null for a missing argument and for one that is not text, so callers need a single check.
const std::string* TextArg(const ScriptedPlatformSdk::Call& c, std::size_t i) {
    return i < c.args.size() ? std::get_if<std::string>(&c.args[i]) : nullptr;
}
}  // namespace

ScriptedPlatformSdk& ScriptedPlatformSdk::Install() {
    // The cast holds because the base Install returns the very object it was given when that is
    // not null.
    return static_cast<ScriptedPlatformSdk&>(PlatformSdk::Install(std::make_unique<ScriptedPlatformSdk>()));
}

void ScriptedPlatformSdk::SetResult(const std::string& method, Result r) { results_[method] = std::move(r); }

void ScriptedPlatformSdk::OnCall(const std::string& method, Reaction reaction) {
    reactions_[method] = std::move(reaction);
}

void ScriptedPlatformSdk::FailOn(const std::string& method, const std::string& what) { failures_[method] = what; }

std::vector<ScriptedPlatformSdk::Call> ScriptedPlatformSdk::CallsOf(const std::string& method) const {
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [&](const Call& c) { return c.method == method; });
    return out;
}

std::size_t ScriptedPlatformSdk::CountOf(const std::string& method) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.method == method; }));
}

void ScriptedPlatformSdk::Answer(const std::string& method, const std::string& text) const {
    // Without an engine there is no queue, and the answer is dropped.
    if (engine::Engine::exists()) engine::Engine::get().QueueMessage(receiver, method, text);
}

PlatformSdk::Result ScriptedPlatformSdk::CallStatic(const std::string& javaClass, const std::string& method,
                                                    const std::vector<Arg>& args) {
    // Recorded before the failure check, so calls that throw also appear in CallsOf and CountOf.
    calls.push_back({javaClass, method, args});
    if (auto f = failures_.find(method); f != failures_.end()) throw PlatformSdkError(f->second);
    return react(calls.back());
}

PlatformSdk::Result ScriptedPlatformSdk::react(const Call& c) {
    // A reaction replaces everything below, including the cloud slot's updates and a result given
    // to SetResult.
    if (auto r = reactions_.find(c.method); r != reactions_.end()) return r->second(c);
    if (c.method == "ShowVideo" && videosFinish) Answer("onFinishWatchVideo", "");
    if (c.method == "PurchaseItem" && purchasesSucceed) {
        // The store build passes its product key, the publisher build the product record as JSON.
        const std::string* product = TextArg(c, 0);
        std::string text = product ? *product : std::string();
        // Exceptions are turned off here: text that is not JSON gives a discarded value, which is
        // no object, so a plain product key takes the second branch.
        auto record = nlohmann::json::parse(text, nullptr, false);
        if (record.is_object()) {
            // A record with iapProductId "gem1" is answered with "scripted-order,gem1,1"; without
            // that field the middle part is empty.
            std::string id = record.value("iapProductId", std::string());
            Answer("onPurchaseItemComplete", "scripted-order," + id + ",1");
        } else {
            nlohmann::json info = {{"productId", text}, {"receipt", "scripted"}, {"signature", "scripted"}};
            Answer("onPurchaseItemComplete", info.dump());
        }
    }
    if (c.method == "cloudSave") {
        const std::string* text = TextArg(c, 0);
        // An upload without a text argument empties the slot, and the next load then answers with
        // the error message.
        cloudSlot = text ? *text : std::string();
        if (cloudWritten) cloudWritten(cloudSlot);
        Answer("OnSnapshotSaved", "");
    }
    if (c.method == "cloudLoad")
        cloudSlot.empty() ? Answer("OnSnapshotLoadedErr", "") : Answer("OnSnapshotLoaded", cloudSlot);
    if (c.method == "autoCloudSave") Answer("OnSnapshotAutoSaved", cloudSlot);
    // Looked up after the default answers, so SetResult changes the return value while the
    // messages still go out.
    if (auto r = results_.find(c.method); r != results_.end()) return r->second;
    return {};
}
