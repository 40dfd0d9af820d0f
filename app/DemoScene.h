#pragma once
// The engine demo: marbles rolling along a curved track, English and Chinese text, and a button that opens and
// closes a panel with "UI Show" / "UI Close" and plays a click.
#include "engine/scene/SceneManager.h"

void BuildDemoScene(engine::SceneBuildContext& ctx);
