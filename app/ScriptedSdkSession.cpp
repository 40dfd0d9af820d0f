/*
 * Turns a small text script into a fake platform SDK, so purchases, videos and cloud saves can be
 * played through on a desktop. Parse reads the script into plain settings, and Install makes a key
 * pair, switches the device and framework to their SDK setup, and registers handlers that answer
 * as the script says. Install has to run before the framework scene is built, because that scene
 * reads the switches and its start triggers the scripted answers.
 */
#include "app/ScriptedSdkSession.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Scenes.h"
#include "data/FrameworkInit.h"
#include "economy/SdkControl.h"
#include "economy/StoreKeyPair.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "platform/sdk/ScriptedPlatformSdk.h"

namespace {

// The scripted SDK that logs every call on the console.
class LoggedSdk : public ScriptedPlatformSdk {
public:
    Result CallStatic(const std::string& javaClass, const std::string& method, const std::vector<Arg>& args) override {
        std::string line = "sdk: " + method + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i) line += ", ";
            // Strings are cut to 120 characters to keep the log readable, and other argument types
            // show only as dots.
            if (const auto* s = std::get_if<std::string>(&args[i]))
                line += "\"" + s->substr(0, 120) + "\"";
            else
                line += "...";
        }
        std::fprintf(stderr, "%s)\n", line.c_str());
        return ScriptedPlatformSdk::CallStatic(javaClass, method, args);
    }
};

// Returns false so that a caller can fill in the error and leave in one statement.
bool Fault(const std::string& file, int line, const std::string& what, std::string& error) {
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
}

}  // namespace

bool ScriptedSdkScript::Parse(const std::string& text, const std::string& file, ScriptedSdkScript& out,
                              std::string& error) {
    ScriptedSdkScript s;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        // A hash starts a comment anywhere in the line, so an answer's value cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string cmd, value;
        if (!(words >> cmd)) continue;
        words >> value;
        std::string rest;
        std::getline(words, rest);
        // For a blank rest both searches find nothing: this erase empties the string, and the next
        // one starts at 0, which is valid on an empty string.
        rest.erase(0, rest.find_first_not_of(" \t"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        if (cmd == "build" && (value == "store" || value == "publisher") && rest.empty()) {
            s.storeBuild = value == "store";
        } else if (cmd == "purchase" && (value == "succeed" || value == "cancel") && rest.empty()) {
            s.purchasesSucceed = value == "succeed";
        } else if (cmd == "video" && (value == "finish" || value == "none") && rest.empty()) {
            s.videosFinish = value == "finish";
        } else if (cmd == "delay" && rest.empty()) {
            std::size_t used = 0;
            double d = -1;
            try {
                d = std::stod(value, &used);
            } catch (...) {
                used = 0;
            }
            // Comparing lengths rejects trailing characters: for "2s" stod uses one character of
            // two. The range test is written negated so that "nan", which fails every comparison,
            // is refused too.
            if (used != value.size() || value.empty() || !(d >= 0 && d <= 60))
                return Fault(file, n, "delay needs seconds from 0 to 60, not '" + value + "'", error);
            s.delay = d;
        } else if (cmd == "cloud" && !value.empty()) {
            // A path with spaces was split after its first word, so it is joined again here with a
            // single space.
            s.cloudFile = rest.empty() ? value : value + " " + rest;
        } else if (cmd == "answer" && !value.empty()) {
            s.answers.emplace_back(value, rest);
        } else {
            return Fault(file, n, "expected build, purchase, delay, video, cloud or answer, not '" + line + "'", error);
        }
    }
    // The caller's script is replaced only once every line has parsed; on an error it keeps its
    // old content.
    out = std::move(s);
    return true;
}

bool ScriptedSdkSession::Available() {
#ifdef MC_SCRIPTED_SDK
    return true;
#else
    return false;
#endif
}

bool ScriptedSdkSession::Install(const std::string& file, std::string& error) {
    std::string text;
    if (!engine::Assets::ReadFile(file, text)) {
        error = "--scripted-sdk: cannot read '" + file + "'";
        return false;
    }
    ScriptedSdkScript script;
    if (!ScriptedSdkScript::Parse(text, file, script, error)) return false;

    // Static, so the purchase handler can still sign after Install returns. The published key and
    // the signing key must come from the same pair, or receipts would not verify.
    static std::shared_ptr<StoreKeyPair> key;
    key = std::make_shared<StoreKeyPair>();
    SdkControl::storePublicKey = key->PublicPem();
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    SetFrameworkSwitches(true, script.storeBuild);

    auto sdk = std::make_unique<LoggedSdk>();
    // The handlers below keep this plain pointer after ownership moves to PlatformSdk, so they are
    // valid only while that object lives.
    LoggedSdk* s = sdk.get();
    PlatformSdk::Install(std::move(sdk));
    s->videosFinish = script.videosFinish;
    s->SetResult("HasVideo", script.videosFinish);
    s->SetResult("IsOpenNetWork", true);
    s->SetResult("getSwichState", true);
    s->SetResult("getCountryZipCode", std::string("CN"));
    s->SetResult("GetChannel", std::string());  // no distribution channel: a development run
    const bool succeed = script.purchasesSucceed;
    const double delay = script.delay;
    const bool store = script.storeBuild;
    s->OnCall("PurchaseItem", [s, succeed, delay, store](const ScriptedPlatformSdk::Call& c) {
        const auto* product = c.args.empty() ? nullptr : std::get_if<std::string>(&c.args[0]);
        // A cancelled purchase returns an empty result and sends no completion answer.
        if (!succeed || !product) {
            std::fprintf(stderr, "sdk: the purchase is cancelled\n");
            return PlatformSdk::Result{};
        }
        std::string answer;
        if (store) {
            // The receipt is turned into text once, and that same text is both signed and sent, so
            // the signature covers the exact bytes received.
            const std::string receipt = nlohmann::json{{"productId", *product}, {"orderId", "scripted"}}.dump();
            answer =
                nlohmann::json{{"productId", *product}, {"receipt", receipt}, {"signature", key->Sign(receipt)}}.dump();
        } else {
            // Parsing does not throw here: text that is not a JSON object is taken as the id
            // itself, so "gem1" gives "scripted-order,gem1,1".
            auto record = nlohmann::json::parse(*product, nullptr, false);
            const std::string id = record.is_object() ? record.value("iapProductId", std::string()) : *product;
            answer = "scripted-order," + id + ",1";
        }
        engine::Tweens::DelayedCall(
            static_cast<float>(delay), [s, answer] { s->Answer("onPurchaseItemComplete", answer); }, true);
        return PlatformSdk::Result{};
    });
    if (!script.cloudFile.empty()) {
        const std::string cloudFile = script.cloudFile;
        // An unreadable file, such as one not yet created, counts as an empty slot and is not an
        // error.
        if (!engine::Assets::ReadFile(cloudFile, s->cloudSlot)) s->cloudSlot.clear();
        std::fprintf(stderr, "sdk: the cloud slot is '%s' (%zu bytes)\n", cloudFile.c_str(), s->cloudSlot.size());
        // Each write replaces the whole file, so the next run can start from this copy.
        s->cloudWritten = [cloudFile](const std::string& copy) {
            std::ofstream out(cloudFile, std::ios::binary | std::ios::trunc);
            out << copy;
            if (!out) std::fprintf(stderr, "sdk: cannot write the cloud slot '%s'\n", cloudFile.c_str());
        };
    }
    const auto answers = script.answers;
    // The answers are copied into the handler because the script is gone by the time the framework
    // starts. They are sent in script order.
    FrameworkInit::action_enableStart.Add([s, answers] {
        for (const auto& [method, value] : answers) s->Answer(method, value);
    });
    return true;
}
