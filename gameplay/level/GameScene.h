#pragma once
// The game scene "Game": the level layout of the current level, the level controller, the cannon on "Main Camera"
// and one chain controller per track, woken in the order the level's set-up needs.
namespace engine {
struct SceneBuildContext;
}

// Half the field's visible height: the scene's camera keeps it at every window shape (the layouts are drawn for it).
constexpr float kGameCameraSize = 6.8f;

void BuildGameScene(engine::SceneBuildContext& ctx);
