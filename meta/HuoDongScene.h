#pragma once
// Builder of the scene "HuoDong", the win-streak event screen, added on top of the screen that opens it.
#include "engine/scene/SceneManager.h"

void BuildHuoDongScene(engine::SceneBuildContext& ctx);
