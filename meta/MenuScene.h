#pragma once
// Builders of the title menu "Menu" and the level list "LevelSelect".
#include "engine/scene/SceneManager.h"

void BuildMenuScene(engine::SceneBuildContext& ctx);
void BuildLevelSelectScene(engine::SceneBuildContext& ctx);
