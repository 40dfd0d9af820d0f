#pragma once
// Builder of the story scene "CG".
#include "engine/scene/SceneManager.h"

void BuildCgScene(engine::SceneBuildContext& ctx);
