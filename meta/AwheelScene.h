#pragma once
// Builder of the scene "Awheel", the lucky wheel, added on top of the screen that opens it.
#include "engine/scene/SceneManager.h"

void BuildAwheelScene(engine::SceneBuildContext& ctx);
