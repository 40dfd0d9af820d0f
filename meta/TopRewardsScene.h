#pragma once
// Builder of the scene "TopRewards", the top-rewards wheel, added on top of the screen that opens it.
#include "engine/scene/SceneManager.h"

void BuildTopRewardsScene(engine::SceneBuildContext& ctx);
