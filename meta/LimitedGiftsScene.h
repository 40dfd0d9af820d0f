#pragma once
// Builder of the scene "LimitedGifts", the limited gifts screen, added on top of the screen that opens it.
#include "engine/scene/SceneManager.h"

void BuildLimitedGiftsScene(engine::SceneBuildContext& ctx);
