#pragma once
// Builder of the scene "Endless", added over the lobby (or alone, over the game's backdrop, for a look at it).
#include "engine/scene/SceneManager.h"

void BuildEndlessScene(engine::SceneBuildContext& ctx);
