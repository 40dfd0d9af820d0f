#pragma once
// Builder of the scene "LevelInfor", added on top of whatever shows (the lobby's level list, a finished level).
#include "engine/scene/SceneManager.h"

void BuildLevelInforScene(engine::SceneBuildContext& ctx);
