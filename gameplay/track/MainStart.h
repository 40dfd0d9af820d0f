#pragma once
// The chain controller of one track. For now it carries only what a marble reads from its chain; generation,
// motion and matching come with the chain itself.
#include "engine/core/Component.h"

class MainStart : public engine::Component {
public:
    // Width of one marble along the track, in world units.
    float distance = 0.72f;
};
