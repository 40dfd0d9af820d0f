#pragma once
// Builder of the scene "Task", added on top of the lobby.
#include "engine/scene/SceneManager.h"

void BuildTaskScene(engine::SceneBuildContext& ctx);
