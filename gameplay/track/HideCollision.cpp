/*
 * Changes the names and sprite orders of marbles that overlap a trigger zone, and undoes this when
 * they leave. The name carries the state: it is tested before each rename, so repeated stay calls
 * do not rename a marble again. A zone with both tracks set takes the crossing path, any other the
 * hiding path.
 */
#include "gameplay/track/HideCollision.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/FurnitureContact.h"

using Fc = FurnitureContact;

void HideCollision::OnTriggerStay2D(engine::Collider2D* other) {
    BallControl* ball = Fc::RealMarbleOf(other);
    if (!ball) return;
    if (isCrossing())
        crossingStay(ball);
    else
        hideStay(ball);
}

void HideCollision::OnTriggerExit2D(engine::Collider2D* other) {
    // Looser than the stay test, so a marble that stopped being in play while inside still gets
    // its name and order back.
    BallControl* ball = Fc::MarbleOf(other);
    if (!ball) return;
    if (isCrossing()) {
        crossingExit(ball);
    } else if (Fc::Named(ball, BallControl::kNameThrowBallOff)) {
        Fc::Rename(ball, BallControl::kNameThrowBall);
    } else if (Fc::Named(ball, BallControl::kNameBallOff)) {
        Fc::Rename(ball, BallControl::kNameBall);
    }
}

void HideCollision::hideStay(BallControl* ball) {
    // A shot in flight has its marble component switched off; a chain marble keeps it on.
    if (Fc::Named(ball, BallControl::kNameThrowBall) && !ball->enabled())
        Fc::Rename(ball, BallControl::kNameThrowBallOff);
    else if (Fc::Named(ball, BallControl::kNameBall) && ball->enabled())
        Fc::Rename(ball, BallControl::kNameBallOff);
    if (DestroyThen_In) engine::GameObject::Destroy(ball->gameObject());
}

void HideCollision::crossingStay(BallControl* ball) {
    if (!ball->enabled() || !Fc::Named(ball, BallControl::kNameBall)) return;
    CurveCreator* track = ball->ccObject.get();
    if (track == UnderLine.get()) Fc::Rename(ball, BallControl::kNameBallUnderOff);
    // Stay repeats, so the order test stops a second lift: 5 becomes 305, which is no longer below
    // 300. A marble already at 300 or more on entry is not listed, so leaving does not lower it.
    if (track == AboveLine.get() && Fc::Order(ball) < Fc::kBridgeBand) {
        Fc::ShiftOrder(ball, Fc::kBridgeBand);
        raised_.emplace_back(ball);
    }
}

void HideCollision::crossingExit(BallControl* ball) {
    if (Fc::Named(ball, BallControl::kNameBallUnderOff)) Fc::Rename(ball, BallControl::kNameBall);
    std::erase_if(raised_, [](const engine::Handle<BallControl>& h) { return !h; });
    auto it = std::find_if(raised_.begin(), raised_.end(), [ball](const auto& h) { return h.get() == ball; });
    if (it == raised_.end()) return;
    raised_.erase(it);
    // If the order was lowered in the meantime, subtracting again would take 5 to -295.
    if (Fc::Order(ball) >= Fc::kBridgeBand) Fc::ShiftOrder(ball, -Fc::kBridgeBand);
}
