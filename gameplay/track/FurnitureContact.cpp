/*
 * Stateless helpers for trigger code: they turn a collider into its marble and read or change that
 * marble's object name, sprite order and bridge state.
 */
#include "gameplay/track/FurnitureContact.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/track/BallControl.h"

BallControl* FurnitureContact::MarbleOf(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    return go ? go->GetComponent<BallControl>() : nullptr;
}

BallControl* FurnitureContact::RealMarbleOf(engine::Collider2D* other) {
    BallControl* ball = MarbleOf(other);
    return ball && ball->ItsBall ? ball : nullptr;
}

// The object's name doubles as the marble's state, so the match is exact; ball must not be null.
bool FurnitureContact::Named(const BallControl* ball, std::string_view name) {
    return ball->gameObject()->name == name;
}

void FurnitureContact::Rename(BallControl* ball, std::string_view name) {
    ball->gameObject()->name = std::string(name);
}

int FurnitureContact::Order(const BallControl* ball) {
    return ball->spriteRenderer ? ball->spriteRenderer->sortingOrder : 0;
}

// The shift is relative, so a raise needs an equal lowering later: order 5 shifted by 300 gives
// 305, and by -300 gives 5 again.
void FurnitureContact::ShiftOrder(BallControl* ball, int by) {
    if (ball->spriteRenderer) ball->spriteRenderer->sortingOrder += by;
}

void FurnitureContact::SetShadowOrder(BallControl* ball, int order) {
    if (ball->srShadow) ball->srShadow->sortingOrder = order;
}

void FurnitureContact::EnterRamp(engine::Collider2D* other, int bridgeState) {
    BallControl* ball = MarbleOf(other);
    if (ball && (Named(ball, BallControl::kNameBall) || Named(ball, BallControl::kNameBallOff)))
        ball->bridgeState = bridgeState;
}
