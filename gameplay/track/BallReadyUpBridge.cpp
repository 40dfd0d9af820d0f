/*
 * Puts its object on the bridge layer and marks what enters with 1, which BridgeControl reads as
 * over the deck.
 */
#include "gameplay/track/BallReadyUpBridge.h"

#include "engine/core/GameObject.h"
#include "gameplay/track/FurnitureContact.h"
#include "gameplay/track/MarbleLayers.h"

void BallReadyUpBridge::Start() { gameObject()->layer = MarbleLayers::Bridge(); }

void BallReadyUpBridge::OnTriggerEnter2D(engine::Collider2D* other) { FurnitureContact::EnterRamp(other, 1); }
