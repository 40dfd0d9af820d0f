#pragma once
// The end hole's three skins: 0 a golden vortex, 1 a stone well, 2 a glowing portal. Drawn at kPixelsPerUnit so a
// hole is a little wider than the road it closes.
#include "engine/render/RenderBackend.h"

class HoleArt {
public:
    static constexpr int kSkins = 3;
    static constexpr int kSize = 192;
    static constexpr float kPixelsPerUnit = 130;

    // Skins outside 0..2 draw skin 0.
    static engine::Bitmap Hole(int skin);
};
