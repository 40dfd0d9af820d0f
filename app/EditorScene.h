#pragma once
// The track editor's scene "Editor": the game camera over the field, the editor's toolbar and its control.
#include "engine/scene/SceneManager.h"

void BuildEditorScene(engine::SceneBuildContext& ctx);
