/*
 * Stores a skeleton's animations, timed events and skins, and looks them up by name. FromJson
 * checks each field before reading it and builds the result through the same AddSkin, AddAnimation
 * and AddEvent that code uses, so both routes keep events sorted and skins free of duplicates.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

SkeletonData::AnimationInfo& SkeletonData::AddAnimation(std::string animName, float duration) {
    duration = std::max(0.0f, duration);
    for (auto& a : animations_)
        if (a.name == animName) {
            // Overwritten in place, so pointers to this animation stay valid and see the new
            // duration.
            a.duration = duration;
            a.events.clear();
            return a;
        }
    animations_.push_back({std::move(animName), duration, {}});
    return animations_.back();
}

bool SkeletonData::AddEvent(std::string_view animation, SkeletonEvent ev) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a.name == animation; });
    if (it == animations_.end()) {
        Log::Warning("Skeleton '" + name + "': event '" + ev.name + "' for unknown animation '" +
                     std::string(animation) + "'");
        return false;
    }
    ev.time = std::clamp(ev.time, 0.0f, it->duration);
    // Inserts after events of equal time, so those keep the order they were added in: with events
    // at 0.1 and 0.3, another at 0.1 goes between them.
    auto pos = std::upper_bound(it->events.begin(), it->events.end(), ev.time,
                                [](float t, const SkeletonEvent& e) { return t < e.time; });
    it->events.insert(pos, std::move(ev));
    return true;
}

void SkeletonData::AddSkin(std::string skin) {
    // HasSkin accepts "default" while the list is empty, so the second test is needed to let
    // "default" be declared as the first skin. Other repeats are ignored.
    if (!HasSkin(skin) || skins_.empty()) skins_.push_back(std::move(skin));
}

const SkeletonData::AnimationInfo* SkeletonData::FindAnimation(std::string_view animName) const {
    for (const auto& a : animations_)
        if (a.name == animName) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
    if (skins_.empty()) return skin == "default";
    return std::find(skins_.begin(), skins_.end(), skin) != skins_.end();
}

const std::string& SkeletonData::defaultSkin() const {
    static const std::string kDefault = "default";
    // Falls back to the first declared skin when "default" is not among them: "gold" and "red"
    // give "gold".
    if (skins_.empty() || HasSkin(kDefault)) return kDefault;
    return skins_.front();
}

// Stops at the first problem and drops what was built so far; on success error is left untouched.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& j, std::string& error) {
    auto fail = [&error](std::string what) {
        error = std::move(what);
        return nullptr;
    };
    if (!j.is_object()) return fail("a skeleton must be an object");
    auto data = std::make_shared<SkeletonData>();
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail("'name' must be a string");
        data->name = j["name"].get<std::string>();
    }
    if (j.contains("skins")) {
        const auto& skins = j["skins"];
        if (!skins.is_array()) return fail("'skins' must be an array of names");
        for (const auto& s : skins) {
            if (!s.is_string()) return fail("'skins' must be an array of names");
            data->AddSkin(s.get<std::string>());
        }
    }
    // The name and the skins may be left out, but this object must be there, even if it is empty.
    if (!j.contains("animations") || !j["animations"].is_object())
        return fail("'animations' must be an object of name: {\"duration\": seconds, \"events\": [...]}");
    for (auto it = j["animations"].begin(); it != j["animations"].end(); ++it) {
        std::string where = "animation '" + it.key() + "': ";
        const auto& a = it.value();
        // The type is tested before get, which throws on a value of the wrong type. A duration of
        // 0 is allowed.
        if (!a.is_object() || !a.contains("duration") || !a["duration"].is_number() || a["duration"].get<double>() < 0)
            return fail(where + "needs \"duration\": seconds >= 0");
        auto& info = data->AddAnimation(it.key(), a["duration"].get<float>());
        if (!a.contains("events")) continue;
        if (!a["events"].is_array()) return fail(where + "'events' must be an array");
        for (const auto& e : a["events"]) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                !e["time"].is_number())
                return fail(where + "each event needs \"name\" and \"time\"");
            SkeletonEvent ev;
            ev.name = e["name"].get<std::string>();
            ev.time = e["time"].get<float>();
            // Stricter than AddEvent, which clamps: with a duration of 0.4, an event at 0.5 is an
            // error here, where AddEvent would move it to 0.4.
            if (ev.time < 0 || ev.time > info.duration)
                return fail(where + "event '" + ev.name + "' lies outside the animation");
            if (e.contains("int")) {
                // A number written as 3.0 is refused here, while 'float' below accepts a plain 3.
                if (!e["int"].is_number_integer())
                    return fail(where + "event '" + ev.name + "': 'int' must be an integer");
                ev.intValue = e["int"].get<int>();
            }
            if (e.contains("float")) {
                if (!e["float"].is_number()) return fail(where + "event '" + ev.name + "': 'float' must be a number");
                ev.floatValue = e["float"].get<float>();
            }
            if (e.contains("string")) {
                if (!e["string"].is_string()) return fail(where + "event '" + ev.name + "': 'string' must be a string");
                ev.stringValue = e["string"].get<std::string>();
            }
            // The events need not be in time order in the JSON, as AddEvent sorts each one in.
            data->AddEvent(info.name, std::move(ev));
        }
    }
    return data;
}

}  // namespace engine
