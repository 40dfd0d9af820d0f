/*
 * Draws two soft white pictures in code, a cloud and a slanted light band, and registers them as
 * named sprites. Register scales the source sizes to the interface, hands the matching draw
 * function to the sprite registry and reports whether both sprites exist.
 */
#include "platform/art/IdleArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprites.h"
#include "platform/art/PixelCanvas.h"

using namespace art::px;

engine::Bitmap IdleArt::Cloud(int width, int height) {
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Puffs along a flat base: the underside in soft blue-grey, the tops white.
    const float puffs[][3] = {
        {0.22f, 0.62f, 0.2f}, {0.4f, 0.45f, 0.27f}, {0.6f, 0.42f, 0.3f}, {0.78f, 0.6f, 0.2f}, {0.5f, 0.66f, 0.24f}};
    // Radii and heights scale with h and only x with w, so puffs stay round at any aspect. All
    // undersides come first; drawn puff by puff, they would stain the white of their neighbours.
    for (const auto& p : puffs) c.Disc(p[0] * w + 2, p[1] * h + 5, p[2] * h * 1.05f, Hex(0x9FB6CF, 0.55f), 3);
    for (const auto& p : puffs) c.Disc(p[0] * w, p[1] * h, p[2] * h, Hex(0xFFFFFF, 0.96f), 2.5f);
    for (const auto& p : puffs)
        c.Glow(p[0] * w - p[2] * h * 0.3f, p[1] * h - p[2] * h * 0.35f, p[2] * h * 0.6f, Hex(0xFFFFFF, 0.5f));
    // A flat, slightly shaded base.
    c.RoundRect(w / 2, h * 0.78f, w * 0.66f, h * 0.16f, h * 0.08f, Hex(0xE6EEF7, 0.95f));
    return c.ToBitmap();
}

engine::Bitmap IdleArt::Sweep(int width, int height) {
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Slanted: the band's middle runs from lower left to upper right.
            const float v = (y + 0.5f) / h;
            // The middle moves from 0.675 of the width at the top to 0.325 at the bottom.
            const float mid = 0.5f + (0.5f - v) * 0.35f;
            const float u = std::fabs((x + 0.5f) / w - mid) * 2;
            const float across = std::max(0.0f, 1 - u * u);
            const float along = std::sin(3.14159265f * v);
            const float a = across * along * along;
            // Skips alphas of about one 255th or less, which would hardly show.
            if (a > 0.004f) c.Over(x, y, Hex(0xFFFFFF, std::min(1.0f, a)));
        }
    return c.ToBitmap();
}

bool IdleArt::Register() {
    const float scale = engine::Sprites::interfaceRasterScale();
    auto make = [scale](const char* name, int w, int h, engine::Bitmap (*draw)(int, int)) {
        const int pw = std::max(1, static_cast<int>(w * scale + 0.5f)),
                  ph = std::max(1, static_cast<int>(h * scale + 0.5f));
        // Pixels per unit grow with the bitmap, so the sprite keeps its source size: at scale 1.5
        // the cloud is 330 pixels wide, and 330 / 1.5 is 220 again.
        return engine::Sprites::FromBitmapIfMissing(name, [pw, ph, draw] { return draw(pw, ph); },
                                                    static_cast<float>(pw) / static_cast<float>(w), {0.5f, 0.5f},
                                                    {pw, ph}) != nullptr;
    };
    bool ok = make(kCloud, kCloudWidth, kCloudHeight, Cloud);
    // make stands before ok, so the sweep is still registered when the cloud failed.
    ok = make(kSweep, kSweepWidth, kSweepHeight, Sweep) && ok;
    return ok;
}
