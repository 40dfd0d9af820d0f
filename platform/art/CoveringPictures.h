#pragma once
// The covering overlays laid on a marble, one per layer count (1 .. 3): an ice shell that grows thicker and
// frostier with each layer (cracked when only one is left), and vine tendrils with leaves, one more wrap a layer.
// Drawn slightly larger than the marble (kOversize), centred on it.
#include "engine/render/RenderBackend.h"

class CoveringPictures {
public:
    static constexpr int kLayers = 3;
    static constexpr float kOversize = 1.2f;

    // pixels is the size of a marble; the bitmap is kOversize times that.
    static engine::Bitmap Ice(int layers, int pixels = 72);
    static engine::Bitmap Vine(int layers, int pixels = 72);
    static int CanvasPixels(int pixels);
};
