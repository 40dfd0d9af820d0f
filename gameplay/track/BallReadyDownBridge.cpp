#include "gameplay/track/BallReadyDownBridge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/FurnitureContact.h"
#include "gameplay/track/MarbleLayers.h"

void BallReadyDownBridge::Start() { gameObject()->layer = MarbleLayers::Bridge(); }

void BallReadyDownBridge::OnTriggerEnter2D(engine::Collider2D* other) {
    BallControl* ball = FurnitureContact::MarbleOf(other);
    if (!ball) return;
    const std::string& name = ball->gameObject()->name;
    if (name == BallControl::kNameBall || name == BallControl::kNameBallOff)
        ball->bridgeState = 2;
}
