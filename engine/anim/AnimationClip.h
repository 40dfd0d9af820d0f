#pragma once
// A named clip for an interface panel: keyframed scale, position offset, rotation, alpha and active flag over a
// length, played once or looped by an Animation component. The JSON form is described in docs/anim-format.md.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"

namespace engine {

enum class WrapMode { Once, Loop };

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    WrapMode wrap = WrapMode::Once;

    // An empty curve leaves its property alone.
    AnimationCurve scale;     // local scale
    AnimationCurve position;  // offset from the rest position
    AnimationCurve rotation;  // local euler z, degrees (x)
    AnimationCurve alpha;     // through the alpha the binder supplies (x)
    AnimationCurve active;    // step; x > 0.5 is active

    // Null with error set (naming the property and key) when the JSON is malformed.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& j, std::string& error);

    // The panel pop shown when a panel names "UI Show" without defining it, and its closing counterpart.
    static const AnimationClip& DefaultShow();
    static const AnimationClip& DefaultClose();
    // The built-in clip of this name, or null.
    static const AnimationClip* BuiltIn(std::string_view name);
};

}  // namespace engine
