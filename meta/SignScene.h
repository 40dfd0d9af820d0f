#pragma once
// Builder of the scene "Sign", added on top of the lobby.
#include "engine/scene/SceneManager.h"

void BuildSignScene(engine::SceneBuildContext& ctx);
