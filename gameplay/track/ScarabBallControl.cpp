/*
 * Adds to the base marble's start and update so that the walking mesh takes over the sprite's
 * sorting order, and sets the walk's pace from the chain's speed.
 */
#include "gameplay/track/ScarabBallControl.h"

#include "engine/core/GameObject.h"

void ScarabBallControl::Start() {
    BallControl::Start();
    if (sprite_special) sprite_special->setEnabled(false);
    if (skeletonAnimation && !meshRenderer)
        meshRenderer = skeletonAnimation->gameObject()->GetComponent<engine::Renderer>();
    sortMesh();
}

void ScarabBallControl::sortMesh() {
    if (meshRenderer && spriteRenderer) meshRenderer->sortingOrder = spriteRenderer->sortingOrder;
}

void ScarabBallControl::LocalUpdate(float speed) {
    BallControl::LocalUpdate(speed);
    if (speed != 0) sortMesh();
}

// The walk keeps step with the chain, backwards too.
void ScarabBallControl::AnimationOfBall(float speed) {
    // With convertSpeed 0.7 a speed of 2 gives a time scale of 1.4; speed 0 freezes the walk.
    if (skeletonAnimation) skeletonAnimation->state.timeScale = convertSpeed * speed;
}
