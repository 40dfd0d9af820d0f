#pragma once
// Builder of the scene "Setting", added on top of the lobby.
#include "engine/scene/SceneManager.h"

void BuildSettingScene(engine::SceneBuildContext& ctx);
