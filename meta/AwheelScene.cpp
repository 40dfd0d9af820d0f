/*
 * Builds the wheel's scene through the builder that overlays share.
 */
#include "meta/AwheelScene.h"

#include "meta/AwheelControl.h"
#include "meta/OverlayScene.h"

void BuildAwheelScene(engine::SceneBuildContext& ctx) { BuildOverlayScene<AwheelControl>(ctx); }
