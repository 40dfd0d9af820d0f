/*
 * Brings together the sprites a play field needs: SVG backgrounds and overlays, plus the aim line,
 * cannon and effect art drawn in code. Prefetch and Load build their SVG list with the same
 * helper, so given the same chapter and mode they ask for the same pictures at the same sizes.
 * Prefetch is meant to run ahead of Load, which reports whether everything arrived.
 */
#include "platform/art/FieldArt.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "platform/art/CannonArt.h"
#include "platform/art/EffectArt.h"
#include "platform/art/PixelCanvas.h"

namespace {

constexpr int kAimWidthPx = 16;
constexpr float kGlowDetail = 0.25f;
// Pixels per unit chosen so that the 16-pixel picture is exactly kAimLineWidth wide in the world.
constexpr float kAimPpu = kAimWidthPx / FieldArt::kAimLineWidth;

// Turns a zero-based index into the number used in names and files. An index out of range falls
// back to chapter 1, so -1 and kChapters both give 1.
int ChapterNumber(int chapterIndex) {
    return chapterIndex >= 0 && chapterIndex < FieldArt::kChapters ? chapterIndex + 1 : 1;
}

std::vector<engine::Sprites::SvgRequest> Svgs(int chapterIndex, bool endless) {
    using engine::SvgSize;
    return {{FieldArt::BackgroundName(chapterIndex, endless), FieldArt::BackgroundPath(chapterIndex, endless),
             SvgSize::WorldWidth(FieldArt::kBackgroundWidth)},
            {"eff_start", "art/level/eff_start.svg", SvgSize::WorldWidth(FieldArt::kSweepWidth)},
            {"eff_end", "art/level/eff_end.svg", SvgSize::WorldWidth(FieldArt::kSweepWidth)},
            // A soft vignette over the whole field: a quarter of the resolution looks the same and draws far faster.
            {"lose_glow", "art/level/lose_glow.svg", SvgSize::WorldWidth(FieldArt::kBackgroundWidth, kGlowDetail)}};
}

}  // namespace

// Uses the same number as BackgroundPath, so sprite and file stay paired: index 2 gives
// game_background_3 and bg_chapter3.svg.
std::string FieldArt::BackgroundName(int chapterIndex, bool endless) {
    return endless ? "game_background_endless" : "game_background_" + std::to_string(ChapterNumber(chapterIndex));
}

std::string FieldArt::BackgroundPath(int chapterIndex, bool endless) {
    return endless ? "art/level/bg_endless.svg"
                   : "art/level/bg_chapter" + std::to_string(ChapterNumber(chapterIndex)) + ".svg";
}

void FieldArt::Prefetch(int chapterIndex, bool endless) { engine::Sprites::PrefetchSvgs(Svgs(chapterIndex, endless)); }

bool FieldArt::Load(int chapterIndex, bool endless) {
    using engine::Sprites;
    // The drawn pieces first: a prefetched background may still be on its way.
    bool ok = Sprites::FromBitmapIfMissing("aim_line", AimLine, kAimPpu, {0.5f, 0}) != nullptr;
    // The call comes before "&& ok", so an earlier failure doesn't skip it and later pieces still
    // load.
    ok = CannonArt::Register() && ok;
    ok = EffectArt::Register() && ok;
    for (const engine::SpritePtr& s : Sprites::LoadSvgs(Svgs(chapterIndex, endless))) ok = s != nullptr && ok;
    if (!ok) engine::Log::Error("FieldArt: some play-field art is missing (see above)");
    return ok;
}

engine::Bitmap FieldArt::AimLine() {
    const int h = static_cast<int>(kAimLineLength * kAimPpu);
    art::px::Canvas c(kAimWidthPx, h);
    const float cx = kAimWidthPx / 2.0f;
    const float step = 0.32f * kAimPpu;  // one dot every 0.32 units
    // A faint glowing core with bright dots along it, fading out towards the far end.
    for (int y = 0; y < h; ++y) {
        const float fade = 1 - 0.6f * static_cast<float>(y) / h;
        for (int x = 0; x < kAimWidthPx; ++x) {
            // Distance of the pixel's centre from the middle line, 0 in the middle and near 1 at
            // the sides: for x = 0 it is 7.5 / 8 = 0.94, leaving almost no glow.
            const float d = std::fabs(x + 0.5f - cx) / cx;
            c.Over(x, y, art::px::Hex(0xFFFFFF, 0.18f * fade * (1 - d)));
        }
    }
    // y is measured from the near end, so h - y converts it to a picture row. Starting half a step
    // in centres each dot in its 0.32-unit stretch; halfway along, fade is 0.7.
    for (float y = step / 2; y < h; y += step) {
        const float fade = 1 - 0.6f * y / h;
        c.Glow(cx, h - y, cx, art::px::Hex(0xFFF4D6, 0.6f * fade), 1.5f);
        c.Disc(cx, h - y, cx * 0.45f, art::px::Hex(0xFFFFFF, 0.95f * fade));
    }
    return c.ToBitmap();
}
