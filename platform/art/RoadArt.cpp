#include "platform/art/RoadArt.h"

#include <algorithm>
#include <cmath>

#include "platform/art/PixelCanvas.h"

using namespace art::px;

engine::Bitmap RoadArt::Road() {
    const int w = kTileLength, h = kTileWidth;
    Canvas c(w, h);
    const Rgba sand = Hex(0xE9C98E), centre = Hex(0xF7E2B4), kerb = Hex(0xB98A52), kerbDark = Hex(0x8C5E32);
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;
        const float across = std::fabs(v - 0.5f) * 2;  // 0 centre, 1 edge
        for (int x = 0; x < w; ++x) {
            // Noise periods divide the tile length, so the tile repeats without a seam.
            const float grain = Noise(x / 8.0f, y / 8.0f, 3, w / 8) * 0.6f + Noise(x / 4.0f, y / 4.0f, 7, w / 4) * 0.4f;
            Rgba col = Mix(centre, sand, Smooth(0.05f, 0.6f, across));
            col = Shade(col, 0.93f + 0.12f * grain);
            // Kerb stones along both edges, lit on the upper edge, with joints every quarter tile.
            const float kerbT = Smooth(0.74f, 0.8f, across);
            if (kerbT > 0) {
                const bool upper = v < 0.5f;
                Rgba stone = Shade(kerb, (upper ? 1.05f : 0.9f) + 0.1f * grain);
                // w / 4 is 32, so the two-pixel joints fall at x = 16, 48, 80 and 112; the
                // half-stone offset keeps them off the seam at x = 0.
                const int joint = x % (w / 4);
                if (joint == w / 8 || joint == w / 8 + 1) stone = Shade(kerbDark, 0.9f);
                stone = Mix(stone, kerbDark, Smooth(0.9f, 1.0f, across));
                col = Mix(col, stone, kerbT);
            }
            // A soft groove the marbles run in.
            col = Shade(col, 1 - 0.06f * Smooth(0.25f, 0.0f, std::fabs(across - 0.35f)));
            c.Over(x, y, col);
        }
    }
    // Pebbles scattered in the sand (wrapped so the tile stays seamless).
    for (int i = 0; i < 14; ++i) {
        // py stays between 0.28 and 0.72 of the height, so across is at most 0.44 and the pebbles
        // keep clear of the kerb, which starts at 0.74.
        const float px = Noise(i * 3.1f, 0.5f, 11) * w, py = h * (0.28f + 0.44f * Noise(i * 1.7f, 2.5f, 13));
        const float r = 1.2f + 1.6f * Noise(i * 2.3f, 4.5f, 17);
        // A pebble at x = 127 with radius 2 runs over the right edge; its copy at x = -1 paints
        // the missing part in the first column.
        for (float off : {-static_cast<float>(w), 0.0f, static_cast<float>(w)})
            c.Ball(px + off, py, r, Hex(0xC9A56E, 0.55f));
    }
    return c.ToBitmap();
}

engine::Bitmap RoadArt::BridgeDeck() {
    const int w = kDeckSide, h = kDeckSide;
    Canvas c(w, h);
    const Rgba plank = Hex(0xB57A3E), plankDark = Hex(0x7A4A22), rail = Hex(0x8E5A2B);
    // Planks across the road, each a little different, with dark gaps between them.
    const int planks = 8;
    for (int i = 0; i < planks; ++i) {
        // The pitch is 140 / 8 = 17.5 pixels and a plank is 14.5 wide, which leaves the 3-pixel
        // gap; the first plank starts at x = 10 and the last ends at 147.
        const float x0 = 10 + i * (w - 20) / static_cast<float>(planks);
        const float pw = (w - 20) / static_cast<float>(planks) - 3;
        const float tone = 0.9f + 0.2f * Noise(i * 2.7f, 0.3f, 5);
        c.RoundRect(x0 + pw / 2 + 1.5f, h / 2.0f, pw, h - 34, 3, Shade(plankDark, 0.8f));
        c.RoundRect(x0 + pw / 2, h / 2.0f - 1, pw, h - 36, 3, Shade(plank, tone));
        for (int y = 22; y < h - 22; ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + pw); ++x) {
                // Dividing y by 14 but x by 2 stretches the noise into streaks along the plank,
                // and the seed 19 + i gives each plank its own grain.
                const float g = Noise(x / 2.0f, y / 14.0f, 19 + i);
                c.Over(x, y, Shade(plank, 0.8f), 0.25f * g);
            }
        c.Disc(x0 + pw / 2, 30, 1.6f, plankDark);
        c.Disc(x0 + pw / 2, h - 30.0f, 1.6f, plankDark);
    }
    // Rails along both sides, lit from above.
    for (float y : {14.0f, h - 14.0f}) {
        c.RoundRect(w / 2.0f + 2, y + 3, w - 4, 16, 7, Hex(0x000000, 0.3f));
        c.RoundRect(w / 2.0f, y, w - 4, 16, 7, rail);
        c.RoundRect(w / 2.0f, y - 3, w - 12, 5, 2.5f, Shade(rail, 1.25f));
        for (float x : {8.0f, w / 2.0f, w - 8.0f}) c.Ball(x, y, 7, Hex(0x6E4220));
    }
    return c.ToBitmap();
}

engine::Bitmap RoadArt::TunnelRoof() {
    const int w = kRoofLength, h = kRoofWidth;
    Canvas c(w, h);
    const Rgba grass = Hex(0x86C45A), earth = Hex(0x9A7048), stone = Hex(0xB5A893), mouth = Hex(0x24170F);
    const float cy = h / 2.0f - 4;
    auto mound = [&](float x, float y) {
        const float u = (x - w / 2.0f) / (w * 0.47f), v = (y - cy) / (h * 0.4f);
        const float ends = std::max(0.0f, std::fabs(u) - 0.8f) / 0.2f;
        return std::sqrt(ends * ends + v * v);
    };
    // The mound's shadow, down-right, then the mound: an earthen hill with grass on top, lit from the upper left.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float ds = mound(fx - 6, fy - 9);
            if (ds < 1.05f) c.Over(x, y, Hex(0x000000, 0.3f), std::clamp((1.05f - ds) * 12, 0.0f, 1.0f));
            const float d = mound(fx, fy);
            if (d > 1.0f) continue;
            const float cover = std::clamp((1.0f - d) * 60.0f, 0.0f, 1.0f);
            const float v = (fy - cy) / (h * 0.4f);
            const float light = 0.85f + 0.25f * (1 - std::fabs(v + 0.3f)) - 0.08f * (fx / w);
            const float grassy = Smooth(0.78f, 0.62f, d) * Smooth(0.75f, 0.3f, v);
            Rgba col = Mix(earth, grass, grassy);
            col = Shade(col, light * (0.92f + 0.14f * Noise(fx / 5.0f, fy / 5.0f, 23)));
            col = Mix(col, Shade(earth, 0.6f), Smooth(0.85f, 1.0f, d) * 0.7f);
            c.Over(x, y, col, cover);
        }
    // Tufts and flowers on the grass.
    for (int i = 0; i < 26; ++i) {
        const float x = w * (0.14f + 0.72f * Noise(i * 1.9f, 0.7f, 29)),
                    y = h * (0.26f + 0.32f * Noise(i * 2.9f, 1.7f, 31));
        c.Disc(x, y, 3.5f, Shade(grass, 1.2f));
        if (i % 4 == 0) c.Disc(x + 3, y - 2, 2.2f, i % 8 ? Hex(0xFFF4B0) : Hex(0xFFB8D8));
    }
    // Stone arches at both mouths with the dark opening inside.
    for (float side : {-1.0f, 1.0f}) {
        const float mx = w / 2.0f + side * (w / 2.0f - 24);
        c.RoundRect(mx + 2, cy + 3, 36, h * 0.74f, 17, Shade(stone, 0.7f));
        c.RoundRect(mx, cy, 34, h * 0.72f, 16, stone);
        for (int k = -2; k <= 2; ++k) c.Disc(mx - side * 11, cy + k * 16.0f, 3, Shade(stone, 1.2f));
        c.RoundRect(mx + side * 4, cy + 2, 22, h * 0.54f, 11, mouth);
        c.Glow(mx + side * 4, cy + 2, 12, Hex(0x000000, 0.6f));
    }
    return c.ToBitmap();
}

engine::Bitmap RoadArt::TunnelVault() {
    const int w = kVaultLength, h = kVaultWidth;
    Canvas c(w, h);
    const Rgba stone = Hex(0xB3A48C), stoneDark = Hex(0x6F6252), grass = Hex(0x7DBB52), moss = Hex(0x5E9A3E);
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;
        const float across = std::fabs(v - 0.5f) * 2;  // 0 crown, 1 edge
        if (across > 0.96f) continue;
        for (int x = 0; x < w; ++x) {
            const float grain =
                Noise(x / 6.0f, y / 6.0f, 41, w / 6) * 0.6f + Noise(x / 3.0f, y / 3.0f, 43, w / 3) * 0.4f;
            // Blocks in courses along the vault, joints staggered course to course.
            const int course = static_cast<int>(across * 5);
            const int jx = (x + (course % 2) * (w / 8)) % (w / 4);
            const bool joint = jx < 2 || std::fabs(across * 5 - std::round(across * 5)) < 0.06f;
            // The curved roof: lit on the upper side, in shade on the lower.
            const float light = v < 0.5f ? 1.08f - 0.25f * across : 0.98f - 0.45f * across;
            Rgba col = Shade(stone, light * (0.9f + 0.18f * grain));
            if (joint) col = Shade(stoneDark, light);
            // Grass and moss over the crown, thinning towards the sides with ragged edges.
            const float grassy = Smooth(0.62f + 0.12f * grain, 0.3f, across);
            col = Mix(col, Shade(Mix(grass, moss, grain), light * 1.05f), grassy);
            col = Mix(col, Hex(0x2A2118), Smooth(0.84f, 0.96f, across) * 0.8f);
            c.Over(x, y, col, std::clamp((0.96f - across) * 40, 0.0f, 1.0f));
        }
    }
    // Tufts along the crown, wrapped so the tile stays seamless.
    for (int i = 0; i < 9; ++i) {
        const float px = Noise(i * 2.3f, 0.9f, 47) * w, py = h * (0.36f + 0.28f * Noise(i * 1.3f, 3.1f, 53));
        for (float off : {-static_cast<float>(w), 0.0f, static_cast<float>(w)}) {
            c.Disc(px + off, py, 3.2f, Shade(grass, 1.22f));
            if (i % 3 == 0) c.Disc(px + off + 2, py - 2, 1.8f, i % 2 ? Hex(0xFFF2A8) : Hex(0xFFFFFF));
        }
    }
    return c.ToBitmap();
}

engine::Bitmap RoadArt::TunnelMouth() {
    const int w = kMouthLength, h = kMouthWidth;
    Canvas c(w, h);
    const Rgba stone = Hex(0xC4B49A), stoneDark = Hex(0x7A6B58);
    const float cx = w * 0.62f, cy = h / 2.0f;
    // The arch's shadow, then a ring of wedge stones round the opening, then the dark way in.
    c.RoundRect(cx + 4, cy + 5, w * 0.5f, h * 0.96f, w * 0.24f, Hex(0x000000, 0.32f));
    c.RoundRect(cx, cy, w * 0.5f, h * 0.96f, w * 0.24f, stoneDark);
    const int stones = 9;
    for (int k = 0; k < stones; ++k) {
        const float t = (k + 0.5f) / stones;
        const float y = h * (0.06f + 0.88f * t);
        const float tone = 0.92f + 0.2f * Noise(k * 1.7f, 0.4f, 59);
        const float lit = y < cy ? 1.12f : 0.92f;
        c.RoundRect(cx, y, w * 0.44f, h * 0.88f / stones - 3, 4, Shade(stone, tone * lit));
    }
    c.RoundRect(cx, cy - h * 0.43f, w * 0.3f, 6, 3, Shade(stone, 1.3f));  // keystone's lit top
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dy = std::fabs(y + 0.5f - cy) / (h * 0.34f);
            const float dx = (x + 0.5f) / (cx + 2);
            if (dy > 1 || dx > 1) continue;
            const float inside = std::clamp((1 - dy) * 14, 0.0f, 1.0f);
            c.Over(x, y, Mix(Hex(0x3A2A1E), Hex(0x0E0906), Smooth(0.1f, 0.95f, dx)), inside);
        }
    return c.ToBitmap();
}

engine::Bitmap RoadArt::Rail() {
    const int w = kRailLength, h = kRailWidth;
    Canvas c(w, h);
    const Rgba wood = Hex(0x8A5A30), steel = Hex(0x9AA4AE);
    // Sleepers across, four to a tile, their shadows down-right.
    for (int i = 0; i < 4; ++i) {
        const float x = (i + 0.5f) * w / 4.0f;
        const float tone = 0.9f + 0.2f * Noise(i * 2.1f, 0.7f, 61);
        c.RoundRect(x + 2, h / 2.0f + 3, 14, h - 10, 3, Hex(0x000000, 0.3f));
        c.RoundRect(x, h / 2.0f, 14, h - 12, 3, Shade(wood, tone));
        c.RoundRect(x - 3, h / 2.0f, 3, h - 18, 1.5f, Shade(wood, tone * 1.2f));
    }
    // Two steel rails along u with a bright running top.
    for (float y : {h * 0.3f, h * 0.7f}) {
        for (int x = 0; x < w; ++x) {
            c.Over(x, static_cast<int>(y) + 3, Hex(0x000000, 0.35f));
            for (int dy = -3; dy <= 2; ++dy) {
                const Rgba col = dy <= -2 ? Shade(steel, 1.45f) : Shade(steel, 0.95f - 0.05f * dy);
                c.Over(x, static_cast<int>(y) + dy, col);
            }
        }
    }
    return c.ToBitmap();
}

engine::Bitmap RoadArt::BridgeRamp() {
    const int w = kRampLength, h = kDeckSide;
    Canvas c(w, h);
    const Rgba plank = Hex(0xB57A3E), plankDark = Hex(0x7A4A22), rail = Hex(0x8E5A2B);
    const int planks = 4;
    for (int i = 0; i < planks; ++i) {
        const float x0 = 2 + i * (w - 4) / static_cast<float>(planks);
        const float pw = (w - 4) / static_cast<float>(planks) - 3;
        // Higher planks, nearer the deck, catch more light.
        const float rise = (i + 0.5f) / planks;
        const float tone = (0.72f + 0.3f * rise) * (0.95f + 0.1f * Noise(i * 2.7f, 1.3f, 67));
        c.RoundRect(x0 + pw / 2 + 1.5f, h / 2.0f, pw, h - 38, 3, Shade(plankDark, 0.8f));
        c.RoundRect(x0 + pw / 2, h / 2.0f - 1, pw, h - 40, 3, Shade(plank, tone));
    }
    // The side rails slope from the deck's height down to a post at the ground end.
    for (float side : {-1.0f, 1.0f}) {
        const float y = h / 2.0f + side * (h / 2.0f - 14);
        for (int x = 0; x < w; ++x) {
            const float rise = static_cast<float>(x) / w;
            const float thick = 4 + 8 * rise;
            for (int dy = static_cast<int>(-thick / 2); dy <= static_cast<int>(thick / 2); ++dy)
                c.Over(x, static_cast<int>(y) + dy, Shade(rail, 0.8f + 0.35f * rise));
        }
        c.Ball(6, y, 6, Hex(0x6E4220));
    }
    return c.ToBitmap();
}
