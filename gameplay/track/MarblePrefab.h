#pragma once
// The marble template: a marble object with its sprite, shadow, colour-blind symbol, covering overlay and trigger
// (layer from MarbleLayers), built fresh on each instantiation. The chain and the cannon instantiate it and then set
// the marble's track and order.
#include <string>

#include "engine/core/Engine.h"

struct LevelTemplates;

class MarblePrefab {
public:
    struct Settings {
        int colorIndex = 0;
        std::string name = "ball";
        // Frames per point spacing; with 16 frames a turn and a 0.72-wide marble, about 7 frames per world unit,
        // so this suits a track sampled every 0.1 units.
        float convertSpeed = 0.7f;
        bool isBallEnd = false;
        bool isGuardBall = false;
        int sortingOrder = 300;
        engine::Vec3 shadowOffset{0.06f, -0.1f, 0};  // down-right, kept so as the marble turns
    };

    // Frames per point spacing that roll a marble without slipping on a track sampled every interval units.
    static float ConvertSpeedFor(float interval);

    // Registers the marble art if it is missing.
    static engine::Prefab Create(Settings settings);
    // The level controller's chain templates: ordinary marble, end marker, guard and scarab.
    static void SetChainTemplates(LevelTemplates& hud);
};
