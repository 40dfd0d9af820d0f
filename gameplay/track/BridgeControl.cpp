/*
 * Switches a marble's name and drawing order while it is inside the trigger, following the
 * bridgeState it already carries. The name also records the switch: only a marble named "ball" is
 * changed, so the repeated stay calls act once, and leaving undoes only the two names given here.
 */
#include "gameplay/track/BridgeControl.h"

#include "engine/core/GameObject.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/FurnitureContact.h"
#include "gameplay/track/MarbleLayers.h"

using Fc = FurnitureContact;

void BridgeControl::Start() { gameObject()->layer = MarbleLayers::Bridge(); }

void BridgeControl::OnTriggerStay2D(engine::Collider2D* other) {
    BallControl* ball = Fc::RealMarbleOf(other);
    if (!ball || !ball->enabled() || !Fc::Named(ball, BallControl::kNameBall)) return;
    if (ball->bridgeState == 2) {
        Fc::Rename(ball, BallControl::kNameBallUnderOff);
        // Lowered only from 300 up, so the order can't turn negative: 350 becomes 50, and the exit
        // brings it back to 350.
        if (Fc::Order(ball) >= Fc::kBridgeBand) {
            Fc::ShiftOrder(ball, -Fc::kBridgeBand);
            Fc::SetShadowOrder(ball, Fc::kShadowOrder);
        }
    } else if (ball->bridgeState == 1) {
        Fc::Rename(ball, BallControl::kNameBallUpOff);
        if (Fc::Order(ball) < Fc::kBridgeBand) Fc::ShiftOrder(ball, Fc::kBridgeBand);
        Fc::SetShadowOrder(ball, Fc::kShadowOnBridgeOrder);
    }
}

void BridgeControl::OnTriggerExit2D(engine::Collider2D* other) {
    BallControl* ball = Fc::RealMarbleOf(other);
    if (!ball) return;
    if (!Fc::Named(ball, BallControl::kNameBallUnderOff) && !Fc::Named(ball, BallControl::kNameBallUpOff)) return;
    Fc::Rename(ball, BallControl::kNameBall);
    if (Fc::Order(ball) < Fc::kBridgeBand) Fc::ShiftOrder(ball, Fc::kBridgeBand);
    Fc::SetShadowOrder(ball, Fc::kShadowOrder);
}
