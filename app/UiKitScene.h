#pragma once
// The interface kit's sample screen: every kit piece, labelled in the chosen language (--scene UiKit).
#include "engine/scene/SceneManager.h"

void BuildUiKitScene(engine::SceneBuildContext& ctx);
