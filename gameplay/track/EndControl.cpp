#include "gameplay/track/EndControl.h"

#include "engine/core/GameObject.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/FurnitureContact.h"
#include "gameplay/track/MainStart.h"

void EndControl::Awake() { transform()->setLocalPosition(kLocalPosition); }

void EndControl::OnTriggerEnter2D(engine::Collider2D* other) {
    // A chain marble only: the scorpion skill's creature is named as one and starts at the end.
    BallControl* ball = FurnitureContact::RealMarbleOf(other);
    if (!ball || !FurnitureContact::Named(ball, BallControl::kNameBall)) return;
    GameHUDControl* hud = GameHUDControl::instance.get();
    if (!hud || hud->endBackNum != 0) return;
    if (MainStart* chain = ball->msScript.get()) chain->MoveEndBack();
}
