#pragma once
// The pictures of the seven ordinary marbles: glossy spheres whose painted ribbon turns as they roll (the rolling
// frames), one colour-blind symbol shape per colour, the soft shadow and the gloss laid over every marble.
// The frames carry only what turns with the marble; light from the upper left lives in the gloss, which is kept
// upright, so a marble reads lit from the same side wherever the track turns it.
#include "engine/render/RenderBackend.h"
#include "platform/art/Paint.h"

class MarblePictures {
public:
    static constexpr int kColors = 7;
    static constexpr int kFrames = 16;            // rolling frames per colour: one full turn
    static constexpr int kPixels = 72;            // bitmap size of a marble at the reference scale
    static constexpr float kPixelsPerUnit = 100;  // so a marble is 0.72 world units wide

    // The bitmap size for a window showing worldScale window pixels per world unit: never below kPixels, larger
    // on big windows so the marbles stay sharp; even so the centre falls between pixels.
    static int PixelsFor(float worldScale);

    static art::Rgb Base(int color);                                           // colours outside 0 .. 6 read as blue
    static engine::Bitmap Marble(int color, int frame, int pixels = kPixels);  // any frame, wrapped into 0 .. 15
    static engine::Bitmap Symbol(int color, int pixels = kPixels);
    static engine::Bitmap Shadow(int pixels = kPixels);
    static engine::Bitmap Gloss(int pixels = kPixels);

    // Signed distance of a colour's symbol shape in marble units (the marble's radius is 1); negative inside.
    static float SymbolDistance(int color, float u, float v);
};
