#pragma once
// Advances every tween once a frame, in the animation place of the frame (after Update, coroutines and Invokes),
// by the scaled frame time, or the unscaled one for tweens set to unscaled update. Tweens created while the
// tweens are being advanced start in the next frame. Install with Engine::get().AddSystem(...).
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The installed system, or null.
    static TweenSystem* instance();
    // Registers a new tween; without an installed system it warns and the tween never runs.
    static void Add(const std::shared_ptr<Tween>& t);

    void FrameUpdate() override;

    int Kill(const Object* target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    std::size_t activeCount() const;

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
