#pragma once
// The standard easing curves. Every curve maps 0 to exactly 0 and 1 to exactly 1, so a tween's first and last
// values are its start and end values with no rounding.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// t is clamped to [0, 1]; Back and Elastic overshoot in between.
float Evaluate(Ease e, float t);

const char* EaseName(Ease e);  // "OutQuad"
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
