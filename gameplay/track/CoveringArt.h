#pragma once
// The names of the covering overlays (ice and vine, one per layer count 1 to 3) and their registration; the
// pictures come from the art layer. A name already registered (art loaded first) is left alone.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class CoveringArt {
public:
    static constexpr int kLayers = 3;

    struct Set {
        std::vector<engine::SpritePtr> ice;     // entry k - 1: k layers left
        std::vector<engine::SpritePtr> cirrus;  // the same for vine
    };

    static std::string IceName(int layers);     // "cover_ice_<k>"
    static std::string CirrusName(int layers);  // "cover_cirrus_<k>"
    // Registers what is missing (needs the render system) and returns the overlays for the level controller's
    // spx_iceBall and spx_cirrusBall; empty lists (with a log line) without a render system.
    static Set Sprites();
};
