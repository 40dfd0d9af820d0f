/*
 * Puts its object on the bridge layer and marks what enters with 2, which BridgeControl reads as
 * under the deck.
 */
#include "gameplay/track/BallReadyDownBridge.h"

#include "engine/core/GameObject.h"
#include "gameplay/track/FurnitureContact.h"
#include "gameplay/track/MarbleLayers.h"

void BallReadyDownBridge::Start() { gameObject()->layer = MarbleLayers::Bridge(); }

void BallReadyDownBridge::OnTriggerEnter2D(engine::Collider2D* other) { FurnitureContact::EnterRamp(other, 2); }
