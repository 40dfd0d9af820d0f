#pragma once
// Builder of the scene "YangCheng" (skill upgrades), added on top of the lobby.
#include "engine/scene/SceneManager.h"

void BuildYangChengScene(engine::SceneBuildContext& ctx);
