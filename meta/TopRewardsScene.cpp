/*
 * Hands the build to the BuildOverlayScene template, instantiated with TopRewardsControl.
 */
#include "meta/TopRewardsScene.h"

#include "meta/OverlayScene.h"
#include "meta/TopRewardsControl.h"

void BuildTopRewardsScene(engine::SceneBuildContext& ctx) { BuildOverlayScene<TopRewardsControl>(ctx); }
