#pragma once
// Plays named clips on its object (interface panels: "UI Show", "UI Close" ...). Advances in the animation place
// of the frame by scaled time (unscaled when set); reaching the end of a once-clip sets the final values, makes
// isPlaying() false and raises onComplete, all in that frame. "UI Show" and "UI Close" fall back to the built-in
// clips when the panel defines none of that name.
//
// Scale, rotation and position write the object's transform (position as an offset from the rest position, taken
// when such a clip first plays) unless a binder supplies its own setter; alpha needs the binder's setter (a
// canvas group's alpha, say).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    // Replaces a clip of the same name.
    void AddClip(AnimationClip clip);
    void AddClip(AnimationClip clip, std::string name);
    // A widget's "clips" object: {"UI Show": {...}, "UI Close": null}; null or true takes the built-in clip.
    // Adds nothing and returns false, with error naming the clip, when any entry is malformed.
    bool AddClipsFromJson(const nlohmann::json& clips, std::string& error);
    // Own clips first, then the built-in ones.
    const AnimationClip* GetClip(std::string_view name) const;
    std::size_t clipCount() const { return clips_.size(); }

    // Starts the clip from its beginning and shows its first frame at once. False, leaving any current clip
    // playing, when the name is unknown (with a warning) or the object is inactive.
    bool Play(std::string_view name);
    // Stops where it is, without onComplete.
    void Stop();
    bool isPlaying() const { return current_ != nullptr; }
    bool IsPlaying(std::string_view name) const { return current_ && currentName_ == name; }
    const std::string& currentClip() const { return currentName_; }
    float time() const;

    bool unscaled = false;
    float speed = 1.0f;
    std::string playOnEnable;       // a clip played whenever the object becomes active ("" for none)
    Event<std::string> onComplete;  // the clip's name

    void BindAlpha(std::function<void(float)> fn) { bindAlpha_ = std::move(fn); }
    void BindPosition(std::function<void(Vec3 offset)> fn) { bindPosition_ = std::move(fn); }
    void BindScale(std::function<void(Vec3)> fn) { bindScale_ = std::move(fn); }
    void BindRotation(std::function<void(float degrees)> fn) { bindRotation_ = std::move(fn); }
    void BindActive(std::function<void(bool)> fn) { bindActive_ = std::move(fn); }
    void SetRestPosition(Vec3 p) {
        rest_ = p;
        restKnown_ = true;
    }

    // Called by the AnimSystem once a frame.
    void Advance(Ticks scaledDelta, Ticks unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Sample(const AnimationClip& clip, float t);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    std::string currentName_;
    std::string finishedName_;
    Ticks time_ = 0;
    Ticks length_ = 0;
    std::uint64_t playGen_ = 0;
    bool sampling_ = false;
    bool warnedAlpha_ = false;
    bool restKnown_ = false;
    Vec3 rest_;
    int lastActive_ = -1;
    std::function<void(float)> bindAlpha_;
    std::function<void(Vec3)> bindPosition_;
    std::function<void(Vec3)> bindScale_;
    std::function<void(float)> bindRotation_;
    std::function<void(bool)> bindActive_;
};

}  // namespace engine
