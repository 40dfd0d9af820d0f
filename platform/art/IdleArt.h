#pragma once
// Pictures of the screens' idle motion: a soft cloud for the lobby's sky and the light band that sweeps over the
// title's logo. Rasterised at the interface scale, registered by name.
#include "engine/render/RenderBackend.h"

class IdleArt {
public:
    static constexpr int kCloudWidth = 220, kCloudHeight = 110;  // source pixels
    static constexpr int kSweepWidth = 90, kSweepHeight = 200;
    static constexpr const char* kCloud = "idle_cloud";
    static constexpr const char* kSweep = "idle_sweep";

    // A puffy white cloud, lit from above, with a soft grey underside.
    static engine::Bitmap Cloud(int width, int height);
    // A slanted band of light, brightest along its middle and fading to nothing at every edge.
    static engine::Bitmap Sweep(int width, int height);
    // Registers both (a name already registered is kept); false when a picture could not be made.
    static bool Register();
};
