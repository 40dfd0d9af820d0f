/*
 * Builds clips from JSON and supplies the two built-in panel clips. FromJson walks the fields,
 * passes each property to ReadCurve, then settles the length and checks looping. Parsing is
 * strict: an unknown field or a malformed key fails the whole clip with a message, so a misspelt
 * property is reported and not silently ignored.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Reads a property: an array of [time, value...] keys, or {"interp": ..., "keys": [...]}.
bool ReadCurve(const nlohmann::json& j, std::string_view prop, AnimationCurve& curve, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = std::string("'") + std::string(prop) + "': " + what;
        return false;
    };
    const nlohmann::json* keys = &j;
    // Without an "interp" field, active is stepped, because a flag has no values in between, and
    // the other properties are linear.
    CurveInterp interp = prop == "active" ? CurveInterp::Step : CurveInterp::Linear;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "keys" && it.key() != "interp") return fail("unknown field '" + it.key() + "'");
        if (!j.contains("keys")) return fail("missing 'keys'");
        // The pointer is redirected to the inner array, so both JSON forms share the key checks
        // below.
        keys = &j.at("keys");
        if (j.contains("interp")) {
            const auto& in = j["interp"];
            // A value that isn't a string becomes empty and ends in the same error as an unknown
            // name.
            std::string s = in.is_string() ? in.get<std::string>() : "";
            if (s == "linear")
                interp = CurveInterp::Linear;
            else if (s == "smooth")
                interp = CurveInterp::Smooth;
            else if (s == "step")
                interp = CurveInterp::Step;
            else
                return fail("'interp' must be \"linear\", \"smooth\" or \"step\"");
            if (prop == "active" && interp != CurveInterp::Step) return fail("active keys are always stepped");
        }
    }
    if (!keys->is_array() || keys->empty()) return fail("keys must be a non-empty array of [time, value...]");
    curve = AnimationCurve(interp);
    // Scale and position take up to three values, the rest one. The array also holds the time, so
    // [0.1, 1, 1] is valid for scale but too long for alpha.
    std::size_t maxValues = prop == "scale" || prop == "position" ? 3 : 1;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        std::string where = "key " + std::to_string(i);
        if (!k.is_array() || k.size() < 2 || k.size() > maxValues + 1)
            return fail(where + " must be [time, " + (maxValues == 1 ? "value]" : "value...] with 1 to 3 values"));
        if (!k[0].is_number() || k[0].get<double>() < 0) return fail(where + ": time must be a number >= 0");
        float v[3] = {0, 0, 0};
        for (std::size_t c = 1; c < k.size(); ++c) {
            if (prop == "active" && k[c].is_boolean())
                v[c - 1] = k[c].get<bool>() ? 1.0f : 0.0f;
            else if (k[c].is_number())
                v[c - 1] = k[c].get<float>();
            else
                return fail(where + ": values must be numbers" + (prop == "active" ? " or booleans" : ""));
        }
        Vec3 value;
        std::size_t n = k.size() - 1;
        // Missing axes depend on the property. Scale [0, 2] gives (2, 2, 2), while [0, 2, 3] gives
        // (2, 3, 1), since z must stay 1 to leave depth unscaled. Position fills missing axes with
        // 0, meaning no offset.
        if (prop == "scale")
            value = n == 1 ? Vec3{v[0], v[0], v[0]} : Vec3{v[0], v[1], n == 3 ? v[2] : 1.0f};
        else if (prop == "position")
            value = Vec3{v[0], n >= 2 ? v[1] : 0.0f, v[2]};
        else
            value = Vec3{v[0], v[0], v[0]};
        // Keys may be listed in any order, because AddKey inserts them by time.
        curve.AddKey(k[0].get<float>(), value);
    }
    return true;
}

// Scale overshoots to 1.05 at 0.15 s and settles at 1 by 0.25 s. The slopes around the middle key
// are 3 and -0.5, so smooth interpolation makes it a flat peak. Alpha is full by 0.15 s and holds.
AnimationClip MakeShow() {
    AnimationClip c;
    c.name = "UI Show";
    c.length = 0.25f;
    c.scale = AnimationCurve(CurveInterp::Smooth);
    c.scale.AddKey(0.0f, 0.6f).AddKey(0.15f, 1.05f).AddKey(0.25f, 1.0f);
    c.alpha.AddKey(0.0f, 0.0f).AddKey(0.15f, 1.0f);
    return c;
}

// The clip has no active curve, so it ends shrunk and transparent with the object still active;
// hiding it is left to the caller.
AnimationClip MakeClose() {
    AnimationClip c;
    c.name = "UI Close";
    c.length = 0.2f;
    c.scale.AddKey(0.0f, 1.0f).AddKey(0.2f, 0.8f);
    c.alpha.AddKey(0.0f, 1.0f).AddKey(0.2f, 0.0f);
    return c;
}

}  // namespace

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string& error) {
    auto fail = [&error](std::string what) {
        error = std::move(what);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("a clip must be an object");
    AnimationClip clip;
    bool hasLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        if (key == "name") {
            if (!v.is_string()) return fail("'name' must be a string");
            clip.name = v.get<std::string>();
        } else if (key == "length") {
            if (!v.is_number() || v.get<double>() < 0) return fail("'length' must be a number >= 0");
            clip.length = v.get<float>();
            hasLength = true;
        } else if (key == "wrap") {
            std::string w = v.is_string() ? v.get<std::string>() : "";
            if (w == "once")
                clip.wrap = WrapMode::Once;
            else if (w == "loop")
                clip.wrap = WrapMode::Loop;
            else
                return fail("'wrap' must be \"once\" or \"loop\"");
        } else {
            // Maps the field name to the curve it fills; null means the name is unknown.
            AnimationCurve* curve = key == "scale"      ? &clip.scale
                                    : key == "position" ? &clip.position
                                    : key == "rotation" ? &clip.rotation
                                    : key == "alpha"    ? &clip.alpha
                                    : key == "active"   ? &clip.active
                                                        : nullptr;
            if (!curve)
                return fail("unknown field '" + key +
                            "' (known: name, length, wrap, scale, position, rotation, alpha, active)");
            // ReadCurve has already written the error, so this returns without replacing it.
            if (!ReadCurve(v, key, *curve, error)) return std::nullopt;
        }
    }
    // Without a length the clip lasts until its latest key: scale ending at 0.3 and alpha at 0.5
    // give 0.5. An explicit length is kept even when shorter, which cuts off later keys.
    if (!hasLength)
        for (const AnimationCurve* c : {&clip.scale, &clip.position, &clip.rotation, &clip.alpha, &clip.active})
            clip.length = std::max(clip.length, c->endTime());
    // Checked after the length is derived, since a loop of zero length has nothing to wrap around.
    if (clip.wrap == WrapMode::Loop && clip.length <= 0) return fail("a looping clip needs a length > 0");
    return clip;
}

const AnimationClip& AnimationClip::DefaultShow() {
    // Built once and kept for the rest of the program, which lets Animation hold a plain pointer
    // to it without owning it.
    static const AnimationClip c = MakeShow();
    return c;
}

const AnimationClip& AnimationClip::DefaultClose() {
    static const AnimationClip c = MakeClose();
    return c;
}

const AnimationClip* AnimationClip::BuiltIn(std::string_view name) {
    if (name == "UI Show") return &DefaultShow();
    if (name == "UI Close") return &DefaultClose();
    return nullptr;
}

}  // namespace engine
