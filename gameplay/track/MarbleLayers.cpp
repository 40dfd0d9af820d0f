/*
 * Looks the layer indices up by name on each call and sets which marble layers collide; no state
 * is kept, so the methods can be called in any order.
 */
#include "gameplay/track/MarbleLayers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/track/BallControl.h"

int MarbleLayers::Ball() { return engine::LayerMask::NameToLayer(kBall); }
int MarbleLayers::ThrowBall() { return engine::LayerMask::NameToLayer(kThrowBall); }
int MarbleLayers::Bridge() { return engine::LayerMask::NameToLayer(kBridge); }

int MarbleLayers::ForName(std::string_view name) {
    return name == BallControl::kNameThrowBall || name == BallControl::kNameThrowBallOff ? ThrowBall() : Ball();
}

void MarbleLayers::Apply() {
    int ball = Ball(), shot = ThrowBall();
    engine::Physics2D::IgnoreLayerCollision(ball, ball);
    engine::Physics2D::IgnoreLayerCollision(shot, shot);
    // The false argument turns collisions between chain marbles and shots on, undoing an earlier
    // ignore.
    engine::Physics2D::IgnoreLayerCollision(ball, shot, false);
}
