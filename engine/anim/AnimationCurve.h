#pragma once
// Keyframes over time for one clip property. Values are Vec3 (scalar properties use x). Smooth curves are
// monotone cubics: flat at the ends and at turning points, so they never swing past a key.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class CurveInterp { Linear, Smooth, Step };

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        Vec3 value;
        Vec3 tangent;  // smooth curves only
    };

    AnimationCurve() = default;
    explicit AnimationCurve(CurveInterp interp) : interp_(interp) {}

    // Keys stay ordered by time; a key added at the time of another lands after it.
    AnimationCurve& AddKey(float time, Vec3 value);
    AnimationCurve& AddKey(float time, float value) { return AddKey(time, Vec3{value, value, value}); }

    // Before the first key the first value holds, after the last the last.
    Vec3 Evaluate(float t) const;
    float EvaluateScalar(float t) const { return Evaluate(t).x; }

    bool empty() const { return keys_.empty(); }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    CurveInterp interp() const { return interp_; }
    void SetInterp(CurveInterp interp);
    const std::vector<Key>& keys() const { return keys_; }

private:
    void ComputeTangents();

    CurveInterp interp_ = CurveInterp::Linear;
    std::vector<Key> keys_;
};

}  // namespace engine
