/*
 * Follows a target object and takes covering layers off the first suitable marble it touches, then
 * destroys itself. setData chooses the target and starts a delay, and contacts before its end are
 * ignored.
 */
#include "gameplay/track/DestroySpecialBallControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"

namespace {

// A scene without the camera or the shooter counts as play in progress.
bool PlayInProgress() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    ControlOfPl* shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
    return !shooter || shooter->Player_off == 0;
}

}  // namespace

void DestroySpecialBallControl::setData(int color, engine::Transform* target) {
    colorIndex = color;
    pos = target ? target->gameObject() : nullptr;
    armed_ = false;
    Invoke("arm", kArmDelay, [this] { armed_ = true; });
}

void DestroySpecialBallControl::FixedUpdate() {
    // Once the target is gone, the object stays where it last was.
    if (engine::GameObject* target = pos.get()) transform()->setPosition(target->transform()->position());
}

void DestroySpecialBallControl::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!armed_ || used_ || !other) return;
    // The shot it rides is not a neighbour.
    if (other->gameObject() == pos.get()) return;
    auto* ball = other->gameObject()->GetComponent<BallControl>();
    if (!ball || other->gameObject()->name == BallControl::kNameBallOff || !PlayInProgress()) return;
    Break(ball);
}

void DestroySpecialBallControl::Break(BallControl* ball) {
    if (used_ || !ball) return;
    // Set before anything else, so further contacts do nothing. A marble without coverings uses it
    // up too.
    used_ = true;
    otherBallControl = ball;
    // Ice loses a layer whatever the colour, vine only when the colours match; a marble with both
    // can lose one of each.
    if (ball->iceConutLv > 0) ball->destroyIce();
    if (ball->cirrusConutLv > 0 && colorIndex == ball->colorIndex) ball->destroyCirrus();
    engine::GameObject::Destroy(gameObject());
}
