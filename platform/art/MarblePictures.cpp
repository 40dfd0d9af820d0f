#include "platform/art/MarblePictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

using namespace art;

namespace {

// Marble colours: blue, green, yellow, red, white, pink, purple (the score texts use the same ones).
const Rgb kBase[MarblePictures::kColors] = {
    art::Hex(0x0D7BEB), art::Hex(0x4BB404), art::Hex(0xF7E300), art::Hex(0xDB1A23),
    art::Hex(0xE0E0E0), art::Hex(0xFB3FCD), art::Hex(0x7A48EC),
};
// The ribbon's tint per colour: a lighter, warmer relative of the base, so it reads as the same marble.
const Rgb kRibbon[MarblePictures::kColors] = {
    art::Hex(0xBFE6FF), art::Hex(0xE2FFA8), art::Hex(0xFFFBD0), art::Hex(0xFFC7A8),
    art::Hex(0xFFFFFF), art::Hex(0xFFD6F4), art::Hex(0xDCCBFF),
};
// The deep shade towards the rim.
const Rgb kDeep[MarblePictures::kColors] = {
    art::Hex(0x053B8C), art::Hex(0x1F5E00), art::Hex(0xC27E00), art::Hex(0x7A0611),
    art::Hex(0x8E93A6), art::Hex(0x9C0F7A), art::Hex(0x36178F),
};

int Wrap(int frame) { return ((frame % MarblePictures::kFrames) + MarblePictures::kFrames) % MarblePictures::kFrames; }

}  // namespace

int MarblePictures::PixelsFor(float worldScale) {
    const int wanted = static_cast<int>(std::ceil(worldScale * kPixels / kPixelsPerUnit * 1.25f));
    return std::clamp(wanted + (wanted & 1), kPixels, kPixels * 3);
}

Rgb MarblePictures::Base(int color) { return kBase[color >= 0 && color < kColors ? color : 0]; }

engine::Bitmap MarblePictures::Marble(int color, int frame, int pixels) {
    const int c = color >= 0 && color < kColors ? color : 0;
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    const float phase = 2 * engine::kPi * static_cast<float>(Wrap(frame)) / kFrames;
    const float cp = std::cos(phase), sp = std::sin(phase);
    // The ribbon's plane, tilted so that some of it always faces the viewer.
    const float nx = 0.42f, ny = 0.91f;
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v);
        const float cover = Coverage((r - 1) / px);
        if (cover <= 0) return;
        const float nz = std::sqrt(std::max(0.0f, 1 - r * r));
        // The surface point under this pixel, turned back by the roll (about the marble's x axis).
        const float bx = u, by = v * cp - nz * sp, bz = v * sp + nz * cp;
        const float lon = std::atan2(bz, bx * ny - by * nx);
        const float d = bx * nx + by * ny + 0.14f * std::sin(3 * lon);
        const float soft = 1.6f * px;
        const float ribbon = 1 - Smoothstep(0.27f - soft, 0.27f + soft, std::fabs(d));
        const float core = 1 - Smoothstep(0.07f - soft, 0.07f + soft, std::fabs(d));
        // A few freckles on the far side of the ribbon make the turn readable where the ribbon is edge-on.
        const float fx = bx + 0.35f, fy = by + 0.15f, fz = bz - 0.9f;
        const float freckle = 1 - Smoothstep(0.13f - soft, 0.13f + soft, std::sqrt(fx * fx + fy * fy + fz * fz));
        Rgb col = kBase[c];
        col = Mix(col, kRibbon[c], 0.78f * ribbon);
        col = Mix(col, Mix(kBase[c], kDeep[c], 0.35f), core);
        col = Mix(col, kRibbon[c], 0.7f * freckle * (1 - ribbon));
        // Colour depth: the glass deepens towards the rim all round; the lit side is added by the gloss.
        col = Mix(col, kDeep[c], 0.55f * std::pow(1 - nz, 1.6f));
        p.Over(col, cover);
    });
    return canvas.ToBitmap();
}

float MarblePictures::SymbolDistance(int color, float u, float v) {
    switch (color) {
        case 0:
            return art::sd::Circle(u, v, 0.38f);
        case 1:
            return art::sd::Triangle(u, v + 0.03f, 0.44f) - 0.05f;
        case 2:
            return art::sd::Box(u, v, 0.34f, 0.34f, 0.07f);
        case 3:
            return art::sd::Diamond(u, v, 0.47f);
        case 4:
            return art::sd::Star(u, v + 0.04f, 0.54f, 0.45f);
        case 5:
            return art::sd::Heart(u, v, 0.64f);
        case 6:
            return art::sd::Cross(u, v, 0.45f, 0.13f);
        default:
            return 1;
    }
}

engine::Bitmap MarblePictures::Symbol(int color, int pixels) {
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    const Rgb edge = Mix(kDeep[color >= 0 && color < kColors ? color : 0], Rgb{0, 0, 0}, 0.45f);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float d = SymbolDistance(color, u, v);
        // A soft dark edge all round keeps the white shape legible on the light marbles too.
        p.Over(edge, 0.62f * (1 - Smoothstep(0.0f, 0.13f, d)));
        p.Over(Rgb{1, 1, 1}, 0.95f * Coverage(d / px));
    });
    return canvas.ToBitmap();
}

engine::Bitmap MarblePictures::Shadow(int pixels) {
    Canvas canvas(pixels, pixels);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float d = std::sqrt(u * u / (0.96f * 0.96f) + v * v / (0.86f * 0.86f));
        p.Over(Rgb{0.05f, 0.03f, 0.02f}, 0.35f * (1 - Smoothstep(0.45f, 1.0f, d)));
    });
    return canvas.ToBitmap();
}

engine::Bitmap MarblePictures::Gloss(int pixels) {
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    const float lx = -0.55f, ly = 0.62f, lz = 0.56f;  // light from the upper left, towards the viewer
    const float hl = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
    const float hx = lx / hl, hy = ly / hl, hz = (lz + 1) / hl;
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v);
        const float cover = Coverage((r - 1) / px);
        if (cover <= 0) return;
        const float nz = std::sqrt(std::max(0.0f, 1 - r * r));
        const float lambert = u * lx + v * ly + nz * lz;
        // Soft inner shade, deepest at the lower right.
        const float away = engine::Mathf::Clamp01(0.5f - 0.5f * lambert);
        p.Over(Rgb{0.08f, 0.04f, 0.16f}, cover * 0.62f * std::pow(away, 1.4f));
        // Rim light bouncing back along the lower right edge.
        const float side = Smoothstep(-0.1f, 0.9f, (u * 0.7f - v * 0.7f) / std::max(r, 1e-4f));
        p.Over(Rgb{1, 0.97f, 0.9f},
               cover * 0.32f * side * Smoothstep(0.8f, 0.97f, r) * (1 - Smoothstep(0.97f, 1.0f, r)));
        // Broad sheen and the crisp window highlight at the upper left.
        const float specular = std::max(0.0f, u * hx + v * hy + nz * hz);
        p.Over(Rgb{1, 1, 1}, cover * 0.38f * std::pow(specular, 14.0f));
        const float ca = std::cos(0.7f), sa = std::sin(0.7f);
        const float eu = (u + 0.36f) * ca + (v - 0.42f) * sa, ev = -(u + 0.36f) * sa + (v - 0.42f) * ca;
        const float blob = std::sqrt(eu * eu / (0.25f * 0.25f) + ev * ev / (0.14f * 0.14f));
        p.Over(Rgb{1, 1, 1}, cover * 0.85f * (1 - Smoothstep(0.55f, 1.0f, blob)));
        const float dot = art::sd::Circle(u - 0.05f, v - 0.62f, 0.05f);
        p.Over(Rgb{1, 1, 1}, cover * 0.6f * (1 - Smoothstep(-0.02f, 0.03f, dot)));
    });
    return canvas.ToBitmap();
}
