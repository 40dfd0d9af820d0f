/*
 * Keeps named clips and plays one at a time by sampling its curves on a tick clock and writing the
 * values to bound callbacks, or to the object's own transform and active flag. Play writes the
 * first frame itself, Advance moves the clock and samples again, and Stop forgets the clip.
 * Callbacks may start or stop clips while a sample runs, so playGen_ tells the outer call that its
 * clip has been superseded, and sampling_ keeps OnDisable from cutting the frame short.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The empty deleter lets current_ hold a built-in clip like an owned one without freeing it; the
// clip must outlive its playback.
std::shared_ptr<const AnimationClip> Unowned(const AnimationClip* c) {
    return std::shared_ptr<const AnimationClip>(c, [](const AnimationClip*) {});
}
}  // namespace

Animation::Animation() { AnimSystem::Register(this); }

Animation::~Animation() { AnimSystem::Unregister(this); }

// A clip of the same name is replaced in its slot, so names stay unique. If the old one is
// playing, current_ keeps it alive and it runs on until the next Play.
void Animation::AddClip(AnimationClip clip) {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name == clip.name; });
    auto ptr = std::make_shared<const AnimationClip>(std::move(clip));
    if (it != clips_.end())
        *it = ptr;
    else
        clips_.push_back(ptr);
}

void Animation::AddClip(AnimationClip clip, std::string name) {
    clip.name = std::move(name);
    AddClip(std::move(clip));
}

// All or nothing: clips gather in parsed first, so an error in the third entry leaves clips_ as it
// was.
bool Animation::AddClipsFromJson(const nlohmann::json& clips, std::string& error) {
    auto fail = [&error](std::string what) {
        error = std::move(what);
        return false;
    };
    std::vector<AnimationClip> parsed;
    auto builtIn = [&](const std::string& name) {
        const AnimationClip* c = AnimationClip::BuiltIn(name);
        if (!c)
            error = "clip '" + name + "': no built-in clip of that name, define it";
        else
            parsed.push_back(*c);
        return c != nullptr;
    };
    if (clips.is_array()) {
        for (const auto& n : clips) {
            if (!n.is_string()) return fail("clip names must be strings");
            if (!builtIn(n.get<std::string>())) return false;
        }
    } else if (clips.is_object()) {
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            // Null or true as the value asks for the built-in clip named by the key.
            if (it.value().is_null() || it.value() == true) {
                if (!builtIn(it.key())) return false;
                continue;
            }
            std::string why;
            auto clip = AnimationClip::FromJson(it.value(), why);
            if (!clip) return fail("clip '" + it.key() + "': " + why);
            clip->name = it.key();
            parsed.push_back(std::move(*clip));
        }
    } else {
        return fail("clips must be an object of name: clip (or an array of built-in clip names)");
    }
    for (auto& c : parsed) AddClip(std::move(c));
    return true;
}

// An added clip hides a built-in one of the same name. The pointer is borrowed, and replacing the
// clip can invalidate it.
const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c.get();
    return AnimationClip::BuiltIn(name);
}

bool Animation::Play(std::string_view name) {
    std::shared_ptr<const AnimationClip> clip;
    for (const auto& c : clips_)
        if (c->name == name) clip = c;
    if (!clip)
        if (const AnimationClip* b = AnimationClip::BuiltIn(name)) clip = Unowned(b);
    if (!clip) {
        Log::Warning("Animation on '" + this->name() + "': no clip named '" + std::string(name) + "'");
        return false;
    }
    // Refused before any state changes, so a failed Play leaves the previous clip alone.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return false;
    current_ = clip;
    currentName_.assign(name);  // into the kept buffer: playing again allocates nothing
    time_ = 0;
    length_ = std::max<Ticks>(0, SecondsToTicks(clip->length));
    // Neither 0 nor 1, so the first sample of an active curve is always written.
    lastActive_ = -1;
    auto gen = ++playGen_;
    // Position curves are offsets from the rest position, so it is taken only while unknown. With
    // rest x 100 and offset 20 the object stands at 120; taking that as rest would put it at 140.
    if (!clip->position.empty() && !bindPosition_ && !restKnown_) SetRestPosition(transform()->localPosition());
    // The first frame shows at once, so a panel never flashes its resting pose.
    sampling_ = true;
    Sample(*clip, 0);
    sampling_ = false;
    // OnDisable does nothing during a sample, so a clip that hid its object is stopped here,
    // unless a callback has already played or stopped something.
    if (gen == playGen_ && !gameObject()->activeInHierarchy()) Stop();
    return true;
}

// Does not raise onComplete and leaves the last sampled pose in place.
void Animation::Stop() {
    current_.reset();
    currentName_.clear();
    ++playGen_;
}

float Animation::time() const { return static_cast<float>(TicksToSeconds(time_)); }

void Animation::Advance(Ticks scaledDelta, Ticks unscaledDelta) {
    if (!current_) return;
    Ticks dt = unscaled ? unscaledDelta : scaledDelta;
    // A negative speed counts as 0 and holds the clip; clips do not run backwards.
    if (speed != 1.0f) dt = std::llround(static_cast<double>(dt) * std::max(0.0f, speed));
    time_ += dt;
    // This copy keeps the clip alive if a callback resets current_ during the sample.
    auto clip = current_;
    bool done = false;
    Ticks t = time_;
    if (clip->wrap == WrapMode::Loop && length_ > 0) {
        // A loop of 1 s reaching 1.25 s carries on from 0.25 s, so the overshoot is kept.
        time_ %= length_;
        t = time_;
    } else if (clip->wrap == WrapMode::Once && time_ >= length_) {
        done = true;
        t = length_;
    }
    // A finished clip goes on even with no time passed, so a Once clip of zero length still
    // completes.
    if (dt == 0 && !done) return;
    auto gen = playGen_;
    sampling_ = true;
    Sample(*clip, static_cast<float>(TicksToSeconds(t)));
    sampling_ = false;
    if (gen != playGen_) return;  // a binder played or stopped something
    if (done) {
        // The name moves to a second kept buffer for the listeners (who may play another clip).
        std::swap(finishedName_, currentName_);
        // Stopping comes before the listeners, since afterwards it would cancel a clip they had
        // just started.
        Stop();
        onComplete.Invoke(finishedName_);
    } else if (!gameObject()->activeInHierarchy()) {
        Stop();
    }
}

void Animation::Sample(const AnimationClip& clip, float t) {
    Transform* tr = transform();
    if (!clip.scale.empty()) {
        Vec3 s = clip.scale.Evaluate(t);
        bindScale_ ? bindScale_(s) : tr->setLocalScale(s);
    }
    if (!clip.rotation.empty()) {
        float z = clip.rotation.EvaluateScalar(t);
        if (bindRotation_) {
            bindRotation_(z);
        } else {
            Vec3 e = tr->localEulerAngles();
            tr->setLocalEulerAngles({e.x, e.y, z});
        }
    }
    if (!clip.position.empty()) {
        Vec3 o = clip.position.Evaluate(t);
        // A bound callback receives the bare offset; the rest position is added only for the
        // transform.
        bindPosition_ ? bindPosition_(o) : tr->setLocalPosition(rest_ + o);
    }
    if (!clip.alpha.empty()) {
        if (bindAlpha_) {
            bindAlpha_(clip.alpha.EvaluateScalar(t));
        } else if (!warnedAlpha_) {
            warnedAlpha_ = true;
            Log::Warning("Animation on '" + name() + "': clip '" + clip.name + "' animates alpha, nothing bound to it");
        }
    }
    // Last, so a clip that hides its object has written everything else first.
    if (!clip.active.empty()) {
        int on = clip.active.EvaluateScalar(t) > 0.5f ? 1 : 0;
        // Written only on a change, so a SetActive made elsewhere is not undone every frame.
        if (on != lastActive_) {
            lastActive_ = on;
            bindActive_ ? bindActive_(on == 1) : gameObject()->SetActive(on == 1);
        }
    }
}

void Animation::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void Animation::OnDisable() {
    // A clip switching its own object off finishes its frame (and may complete) in Advance.
    if (!sampling_) Stop();
}

}  // namespace engine
