#pragma once
// Advances panel clips (Animation) and skeletons (SkeletonAnimation) once a frame, in the animation place of the
// frame, in creation order, clips first. Components register themselves when constructed, so the system may be
// installed before or after them: Engine::get().AddSystem(std::make_unique<AnimSystem>()).
#include "engine/core/Engine.h"

namespace engine {

class Animation;
class SkeletonAnimation;

class AnimSystem : public EngineSystem {
public:
    void FrameUpdate() override;

    static void Register(Animation* a);
    static void Unregister(Animation* a);
    static void Register(SkeletonAnimation* s);
    static void Unregister(SkeletonAnimation* s);
};

}  // namespace engine
