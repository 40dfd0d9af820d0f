#pragma once
// The game scene "Game": the level layout of the current level, the level controller, the cannon on "Main Camera"
// and one chain controller per track, woken in the order the level's set-up needs.
namespace engine {
struct SceneBuildContext;
}

void BuildGameScene(engine::SceneBuildContext& ctx);
