#pragma once
// Builder of the lobby scene "Level", loaded in place: the lobby with the shop and the pop-ups over it.
#include "engine/scene/SceneManager.h"

void BuildLevelScene(engine::SceneBuildContext& ctx);
