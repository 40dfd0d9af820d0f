#include "gameplay/track/TrackArt.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"

namespace {

std::uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

engine::Bitmap Blank(int w, int h) {
    engine::Bitmap bmp;
    bmp.width = w;
    bmp.height = h;
    bmp.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    return bmp;
}

void Set(engine::Bitmap& bmp, int x, int y, std::uint32_t c) {
    bmp.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width) + static_cast<std::size_t>(x)] = c;
}

bool RegisterIfMissing(const std::string& name, engine::Bitmap (*draw)()) {
    return engine::Sprites::FromBitmapIfMissing(name, draw, TrackArt::kPixelsPerUnit) != nullptr;
}

}  // namespace

engine::Bitmap TrackArt::RoadBitmap() {
    // u runs along the road (x), v across it (y): sandy stone with darker kerbs and a groove the marbles run in.
    const int w = 64, h = 32;
    engine::Bitmap bmp = Blank(w, h);
    for (int y = 0; y < h; ++y) {
        float v = (y + 0.5f) / h;
        float across = std::fabs(v - 0.5f) * 2;  // 0 centre, 1 edge
        for (int x = 0; x < w; ++x) {
            float grain = 0.04f * std::sin(x * 0.9f + y * 2.3f);
            float shade = across > 0.82f ? 0.55f : (across < 0.5f ? 0.78f - 0.12f * (0.5f - across) : 0.86f);
            if (x % 32 == 0 && across > 0.82f) shade -= 0.15f;  // kerb joints
            shade += grain;
            Set(bmp, x, y, Pack(shade * 0.93f, shade * 0.78f, shade * 0.52f, 1));
        }
    }
    return bmp;
}

engine::Bitmap TrackArt::HoleBitmap() {
    const int s = 96;
    engine::Bitmap bmp = Blank(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float nx = (x + 0.5f) / s * 2 - 1, ny = (y + 0.5f) / s * 2 - 1;
            float r = std::sqrt(nx * nx + ny * ny);
            if (r > 1) continue;
            if (r > 0.8f) Set(bmp, x, y, Pack(0.55f, 0.42f, 0.25f, 1));  // stone rim
            else Set(bmp, x, y, Pack(0.05f * r, 0.03f * r, 0.02f, 1));
        }
    return bmp;
}

engine::Bitmap TrackArt::BridgeBitmap() {
    const int w = 64, h = 64;
    engine::Bitmap bmp = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool rail = x < 6 || x >= w - 6;
            bool gap = !rail && y % 12 == 0;
            float shade = rail ? 0.35f : (gap ? 0.25f : 0.55f + 0.05f * std::sin(y * 0.7f));
            Set(bmp, x, y, Pack(shade, shade * 0.7f, shade * 0.4f, 1));
        }
    return bmp;
}

engine::Bitmap TrackArt::TunnelBitmap() {
    const int w = 192, h = 64;
    engine::Bitmap bmp = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A long mound with rounded ends, lit from above, and a dark arch at each mouth.
            float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
            float ends = std::max(0.0f, std::fabs(u) - 0.8f) / 0.2f;
            if (ends * ends + v * v > 1) continue;
            float mouth = std::max(0.0f, std::fabs(u) - 0.86f) / 0.14f;
            bool arch = mouth > 0.2f && std::fabs(v) < 0.55f;
            float shade = 0.45f + 0.35f * (1 - std::fabs(v)) - 0.15f * v + 0.04f * std::sin(x * 0.7f + y * 1.3f);
            if (arch) Set(bmp, x, y, Pack(0.06f, 0.05f, 0.04f, 1));
            else Set(bmp, x, y, Pack(shade * 0.55f, shade * 0.62f, shade * 0.35f, 1));
        }
    return bmp;
}

bool TrackArt::RegisterPlaceholders() {
    bool ok = RegisterIfMissing(RoadName(0), RoadBitmap);
    ok = RegisterIfMissing(HoleName(0), HoleBitmap) && ok;
    ok = RegisterIfMissing(BridgeName(0), BridgeBitmap) && ok;
    ok = RegisterIfMissing(TunnelName(0), TunnelBitmap) && ok;
    if (!ok) engine::Log::Error("TrackArt: could not make the placeholder road sprites");
    return ok;
}
