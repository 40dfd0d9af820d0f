#pragma once
// The combo counter's digits: bold rounded strokes, a warm yellow-to-orange fill lit from the top, a dark-brown
// outline and a soft shadow, so they read over any background.
#include "engine/render/RenderBackend.h"

class ComboArt {
public:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 108;

    // Digits outside 0..9 give an empty picture.
    static engine::Bitmap Digit(int digit);
};
