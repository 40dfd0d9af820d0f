#pragma once
// The loading screen's scene "LoadingHUD": the widget tree ui/LoadingHUD.json with its LoadingHUDControl. The count
// starts when the panel's opening animation ends; the tip is one of three, picked at random.
#include <string>

#include "engine/scene/SceneManager.h"

void BuildLoadingHUDScene(engine::SceneBuildContext& ctx);

// Registers "LoadingHUD". Opened on its own (no scene to load, as with --scene LoadingHUD) the screen loads
// standaloneScene behind it.
void RegisterLoadingScene(const std::string& standaloneScene = "Demo");
