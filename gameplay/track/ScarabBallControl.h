#pragma once
// The scarab of scarab collection play: a chain marble drawn by a walking skeletal animation kept in step with the
// chain and sorted with the marble's sprite.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "gameplay/track/BallControl.h"

class ScarabBallControl : public BallControl {
public:
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    engine::Handle<engine::Renderer> meshRenderer;

    void Start() override;
    void LocalUpdate(float speed) override;
    void AnimationOfBall(float speed) override;

private:
    void sortMesh();
};
