#pragma once
// The chain's special marbles and creatures: the end-of-chain cap, the guard marble, the scarab (seen from above,
// head towards the sprite's up, with walking frames) and the kiss bug sitting on a marble, with its idle and
// fly-away frames. The kiss bug is drawn on a canvas twice a marble wide so its flight fits the picture.
#include "engine/render/RenderBackend.h"

class CreaturePictures {
public:
    static constexpr int kScarabFrames = 8;
    static constexpr int kKissIdleFrames = 4;
    static constexpr int kKissFlyFrames = 8;
    static constexpr int kKissCanvas = 2;  // kiss bug pictures are this many marbles wide

    static engine::Bitmap BallEnd(int pixels = 72);
    static engine::Bitmap Guard(int pixels = 72);
    static engine::Bitmap Scarab(int frame, int pixels = 72);
    // flying: the fly-away frames, else the idle ones; pixels is the size of a marble (the canvas is twice that).
    static engine::Bitmap KissBug(bool flying, int frame, int pixels = 72);
};
