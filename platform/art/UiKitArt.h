#pragma once
// The interface kit: every interface sprite the screens' widget trees name (panels, buttons, toggles, sliders,
// the progress bar and its star marks, stars, balance and prop icons, counter digits, and the loading screen and
// result banner art), registered by name from the SVGs under assets/art/. Rasterised at the interface scale;
// stretchable pieces carry their nine-slice borders.
#include <vector>

struct UiKitSprite {
    const char* name;
    const char* file;  // asset path
    float border[4];   // nine-slice borders in source pixels (left, bottom, right, top); all 0: not sliced
};

class UiKitArt {
public:
    static const std::vector<UiKitSprite>& Sprites();
    // Loads every kit sprite; loading one again at the same scale is free, so every scene that shows the
    // interface may call it. Returns how many failed (each is logged with its name and file).
    static int Register();
};
