#pragma once
// The pictures of the special shot marbles, each unmistakable at a glance (the marble gloss is laid over them),
// the lightning beam with its flicker frames, and the contact flash.
#include "engine/render/RenderBackend.h"

class ShotPictures {
public:
    enum class Look { Multi, Destroyer, Piercing, Bomb, SuperBomb, Lightning, Dye, ColourClearing };
    static constexpr Look kLooks[] = {Look::Multi,     Look::Destroyer, Look::Piercing, Look::Bomb,
                                      Look::SuperBomb, Look::Lightning, Look::Dye,      Look::ColourClearing};

    static constexpr int kBeamFrames = 4;
    static constexpr int kBeamWidth = 40;  // pixels; stretched over the beam's length
    static constexpr int kBeamHeight = 640;

    static engine::Bitmap Shot(Look look, int pixels = 72);
    static engine::Bitmap Beam(int frame);
    static engine::Bitmap Contact(int pixels = 72);
};
