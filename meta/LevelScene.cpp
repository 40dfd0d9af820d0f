/*
 * Creates and wakes the lobby control first, then adds the shop and the pop-ups only where no
 * instance of them exists yet.
 */
#include "meta/LevelScene.h"

#include "economy/MarketControl.h"
#include "economy/MarketPiece.h"
#include "economy/TipsControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/LevelControl.h"

void BuildLevelScene(engine::SceneBuildContext& ctx) {
    ctx.WakeFirst(engine::Engine::get().Instantiate(LevelControl::MakePrefab()));
    if (!MarketControl::instance) MarketPiece::Add();
    if (!TipsControl::instance) ctx.WakeFirst(engine::Engine::get().Instantiate(TipsControl::MakePrefab()));
}
