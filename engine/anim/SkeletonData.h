#pragma once
// What the skeletal stand-in knows of a skeleton: its animations (name, duration, named events at times) and its
// skins. Built in code or from JSON:
//   {"name": "cannon", "skins": ["default", "gold"],
//    "animations": {"idle": {"duration": 1.0}, "shoot": {"duration": 0.4, "events": [{"name": "fire", "time": 0.1}]}}}
// Event entries may also carry "int", "float" and "string" values.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
public:
    struct AnimationInfo {
        std::string name;
        float duration = 0;
        std::vector<SkeletonEvent> events;  // by time
    };

    std::string name;  // for messages

    // Replaces an animation of the same name (its events too).
    AnimationInfo& AddAnimation(std::string animName, float duration);
    // False, with a warning, when the animation is unknown; the time is clamped into the animation.
    bool AddEvent(std::string_view animation, SkeletonEvent ev);
    bool AddEvent(std::string_view animation, float time, std::string eventName) {
        SkeletonEvent ev;
        ev.name = std::move(eventName);
        ev.time = time;
        return AddEvent(animation, std::move(ev));
    }
    void AddSkin(std::string skin);

    const AnimationInfo* FindAnimation(std::string_view animName) const;
    // Without declared skins the only skin is "default".
    bool HasSkin(std::string_view skin) const;
    const std::string& defaultSkin() const;
    const std::deque<AnimationInfo>& animations() const { return animations_; }
    const std::vector<std::string>& skins() const { return skins_; }

    // Null, with error naming the animation or field, when the JSON is malformed.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& j, std::string& error);

private:
    std::deque<AnimationInfo> animations_;  // a deque keeps references stable for running track entries
    std::vector<std::string> skins_;
};

}  // namespace engine
