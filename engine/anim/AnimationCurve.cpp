/*
 * Stores keys sorted by time and evaluates them stepped, linearly or as a smooth cubic. Tangents
 * are recomputed whenever a key or the mode changes, so Evaluate only reads.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float& At(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float At(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// s runs from 0 to 1 across the interval. The tangents m0 and m1 are slopes per second, so they
// are multiplied by its length h.
float Hermite(float v0, float m0, float v1, float m1, float h, float s) {
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * h * m0 + (-2 * s3 + 3 * s2) * v1 + (s3 - s2) * h * m1;
}

}  // namespace

AnimationCurve& AnimationCurve::AddKey(float time, Vec3 value) {
    // A key with the same time as another goes after it, which makes the value jump there to the
    // one added last.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, Key{time, value, {}});
    ComputeTangents();
    return *this;
}

void AnimationCurve::SetInterp(CurveInterp interp) {
    interp_ = interp;
    ComputeTangents();
}

void AnimationCurve::ComputeTangents() {
    if (interp_ != CurveInterp::Smooth) return;
    std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 m;
        // The first and last keys keep a zero tangent, so smooth curves ease in and out.
        if (i > 0 && i + 1 < n) {
            const Key &a = keys_[i - 1], &b = keys_[i], &c = keys_[i + 1];
            float h0 = b.time - a.time, h1 = c.time - b.time;
            for (int d = 0; d < 3; ++d) {
                if (h0 <= 0 || h1 <= 0) continue;
                float s0 = (At(b.value, d) - At(a.value, d)) / h0;
                float s1 = (At(c.value, d) - At(b.value, d)) / h1;
                if (s0 * s1 <= 0) continue;  // a turning point stays flat
                float t = (s0 + s1) / 2;
                // Capping at three times the smaller slope prevents overshoot: slopes 1 and 9
                // average 5, but the tangent becomes 3.
                float limit = 3 * std::min(std::fabs(s0), std::fabs(s1));
                At(m, d) = std::copysign(std::min(std::fabs(t), limit), t);
            }
        }
        keys_[i].tangent = m;
    }
}

Vec3 AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return {};
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two checks above ensure that a key exists on both sides of t, so stepping back one is
    // valid.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float h = b.time - a.time;
    if (interp_ == CurveInterp::Step || h <= 0) return a.value;
    float s = (t - a.time) / h;
    if (interp_ == CurveInterp::Linear) return Vec3::lerp(a.value, b.value, s);
    Vec3 out;
    for (int d = 0; d < 3; ++d)
        At(out, d) = Hermite(At(a.value, d), At(a.tangent, d), At(b.value, d), At(b.tangent, d), h, s);
    return out;
}

}  // namespace engine
