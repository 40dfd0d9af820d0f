// The software canvas draws the same bytes however its frame is split into bands and threads, whether a frame
// starts from its kept static layer or is drawn whole, and whether it is drawn whole or only where it changed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/SoftwareCanvas.h"

namespace {

using engine::Bitmap;
using engine::Color;
using engine::SoftwareCanvas;
using engine::Vec2;
using engine::Vertex;

Bitmap Pattern(int w, int h, std::uint32_t seed, bool soft) {
    Bitmap b;
    b.width = w;
    b.height = h;
    b.rgba.resize(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < b.rgba.size(); ++i) {
        const std::uint32_t rgb = static_cast<std::uint32_t>((i + seed) * 2654435761u >> 8) & 0xffffffu;
        const std::uint32_t a = soft ? static_cast<std::uint32_t>(i * 37 % 256) : 255u;
        b.rgba[i] = (a << 24) | rgb;
    }
    return b;
}

struct Scene {
    SoftwareCanvas::Texture background = SoftwareCanvas::FromBitmap(Pattern(300, 170, 1, false));
    SoftwareCanvas::Texture sprite = SoftwareCanvas::FromBitmap(Pattern(24, 24, 7, true));

    // A frame as the game draws one: a background, a road of thin triangles and its shadow (the static part, moved
    // by the camera), then turning sprites, a vertex-coloured triangle and a clipped overlay (moving with t).
    void Draw(SoftwareCanvas& c, Vec2 camera, int t) const {
        c.Clear(Color::rgba8(20, 30, 40));
        const Color white = Color::white();
        const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
        Quad(c, &background, {camera.x - 10, camera.y - 6}, {W + 20, 0}, {0, H + 12}, white);
        std::vector<Vertex> road;
        std::vector<int> idx;
        for (int i = 0; i <= 60; ++i) {
            const float x = camera.x + 10 + static_cast<float>(i) * 5, y = camera.y + 60 + 40 * std::sin(0.1f * i);
            road.push_back({{x, y - 6}, {0.3f, 0.3f, 0.3f, 0.6f}, {}});
            road.push_back({{x + 1, y + 6}, {0.3f, 0.3f, 0.3f, 0.6f}, {}});
            if (i > 0) {
                const int k = 2 * i;
                idx.insert(idx.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
            }
        }
        c.DrawTriangles(nullptr, road.data(), static_cast<int>(road.size()), idx.data(), static_cast<int>(idx.size()));
        for (Vertex& v : road) v.pos = v.pos + Vec2{3, 4}, v.color = {0, 0, 0, 0.3f};
        c.DrawTriangles(nullptr, road.data(), static_cast<int>(road.size()), idx.data(), static_cast<int>(idx.size()));

        for (int i = 0; i < 12; ++i) {
            const float a = 0.3f * static_cast<float>(i + t), r = 16;
            const Vec2 at{20 + 23.0f * static_cast<float>(i) + static_cast<float>(t),
                          30 + 9.0f * static_cast<float>(i % 5)};
            const Color tint = i % 3 == 0 ? Color{1, 0.6f, 0.4f, 0.8f} : white;
            Quad(c, &sprite, at, {r * std::cos(a), r * std::sin(a)}, {-r * std::sin(a), r * std::cos(a)}, tint);
        }
        const Vertex g[3] = {{{40.0f + static_cast<float>(t), 100}, {1, 0, 0, 0.7f}, {0, 0}},
                             {{140, 120}, {0, 1, 0, 0.4f}, {1, 0}},
                             {{90, 160}, {0, 0, 1, 1}, {0, 1}}};
        const int gi[3] = {0, 1, 2};
        c.DrawTriangles(&sprite, g, 3, gi, 3);
        const engine::Rect clip{50, 20, 120, 90};
        c.SetClip(&clip);
        Quad(c, &sprite, {30, 10}, {200, 0}, {0, 150}, {1, 1, 1, 0.5f});
        c.SetClip(nullptr);
    }

    static void Quad(SoftwareCanvas& c, const SoftwareCanvas::Texture* tex, Vec2 at, Vec2 across, Vec2 down,
                     Color color) {
        const Vertex v[4] = {{at, color, {0, 0}},
                             {at + across, color, {1, 0}},
                             {at + across + down, color, {1, 1}},
                             {at + down, color, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        c.DrawTriangles(tex, v, 4, idx, 6);
    }
};

std::vector<std::uint32_t> Frame(SoftwareCanvas& c) {
    Bitmap out;
    c.ToBitmap(out);
    return out.rgba;
}

TEST(SoftwareCanvasLayerTest, BandsOnThreadsDrawTheSameBytesAsOneBand) {
    const Scene scene;
    struct Split {
        int threads, bandRows;
    };
    const Split splits[] = {{1, 1000}, {1, 32}, {4, 32}, {3, 7}, {8, 1}};
    std::vector<std::uint32_t> reference;
    for (const Split& s : splits) {
        SoftwareCanvas c;
        c.Resize(331, 197);
        c.SetThreads(s.threads, s.bandRows);
        c.SetStaticLayer(false);
        scene.Draw(c, {0, 0}, 0);
        const std::vector<std::uint32_t> px = Frame(c);
        if (reference.empty())
            reference = px;
        else
            ASSERT_EQ(px, reference) << s.threads << " threads, bands of " << s.bandRows << " rows";
    }
}

// Frame by frame against a canvas that draws everything: the layer is reused while the camera and the window stay,
// and after a camera move or a resize the frame is still what a whole drawing gives.
TEST(SoftwareCanvasLayerTest, StaticLayerAfterACameraMoveDrawsWhatAWholeDrawingDraws) {
    const Scene scene;
    struct Step {
        const char* what;
        Vec2 camera;
        int w, h;
        bool reused;  // the frame starts from the kept layer
    };
    const Step steps[] = {
        {"first frame", {0, 0}, 320, 180, false},
        {"the same start again: the layer is kept", {0, 0}, 320, 180, false},
        {"and drawn from", {0, 0}, 320, 180, true},
        {"drawn from again", {0, 0}, 320, 180, true},
        {"camera moved", {7.5f, -3.25f}, 320, 180, false},
        {"kept after the move", {7.5f, -3.25f}, 320, 180, false},
        {"drawn from after the move", {7.5f, -3.25f}, 320, 180, true},
        {"window resized", {7.5f, -3.25f}, 300, 200, false},
        {"kept after the resize", {7.5f, -3.25f}, 300, 200, false},
        {"drawn from after the resize", {7.5f, -3.25f}, 300, 200, true},
    };
    SoftwareCanvas layered;
    int t = 0;
    for (const Step& s : steps) {
        SoftwareCanvas whole;
        whole.SetStaticLayer(false);
        whole.Resize(s.w, s.h);
        scene.Draw(whole, s.camera, t);
        if (layered.width() != s.w || layered.height() != s.h) layered.Resize(s.w, s.h);
        scene.Draw(layered, s.camera, t);
        ASSERT_EQ(Frame(layered), Frame(whole)) << s.what;
        // The second frame with the same start keeps the layer; the ones after it draw from it.
        EXPECT_EQ(layered.staticShapesReused() > 0, s.reused) << s.what;
        ++t;
    }
}

// A frame that differs from the last in a few shapes is drawn only where they were and are; the bytes are those of
// a whole drawing, and anything else about the frame changing draws it whole.
TEST(SoftwareCanvasLayerTest, AFrameDrawnOnlyWhereItChangedHasTheBytesOfAWholeDrawing) {
    const Scene scene;
    struct Look {
        Color clear = Color::rgba8(20, 30, 40);
        Vec2 sprites[5] = {{30, 40}, {90, 40}, {150, 100}, {210, 60}, {260, 150}};
        float tilt = 0;          // the second sprite's turn
        Vec2 gradient{40, 100};  // a corner of the vertex-coloured triangle
        bool extra = false;      // one shape more
    };
    auto draw = [&](SoftwareCanvas& c, const Look& k) {
        c.Clear(k.clear);
        const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
        Scene::Quad(c, &scene.background, {-3.5f, -2}, {W + 6, 0}, {0, H + 4}, Color::white());
        for (int i = 0; i < 5; ++i) {
            const float a = i == 1 ? k.tilt : 0.2f * static_cast<float>(i), r = 18;
            Scene::Quad(c, &scene.sprite, k.sprites[i], {r * std::cos(a), r * std::sin(a)},
                        {-r * std::sin(a), r * std::cos(a)}, i == 3 ? Color{1, 0.5f, 0.5f, 0.7f} : Color::white());
        }
        const Vertex g[3] = {{k.gradient, {1, 0, 0, 0.7f}, {0, 0}},
                             {{140, 120}, {0, 1, 0, 0.4f}, {1, 0}},
                             {{90, 160}, {0, 0, 1, 1}, {0, 1}}};
        const int gi[3] = {0, 1, 2};
        c.DrawTriangles(&scene.sprite, g, 3, gi, 3);
        if (k.extra) Scene::Quad(c, &scene.sprite, {5, 5}, {10, 0}, {0, 10}, Color::white());
    };
    struct Case {
        const char* what;
        void (*change)(Look&);
        bool invalidate;
        bool whole;       // drawn whole
        bool inTheLayer;  // changes a shape the static layer holds: the layer is made again, from a whole frame
    };
    const Case cases[] = {
        {"nothing else changed", [](Look&) {}, false, false, false},
        {"a sprite moved by a fraction of a pixel", [](Look& k) { k.sprites[2].x += 0.3f; }, false, false, true},
        {"a sprite turned", [](Look& k) { k.tilt = 0.7f; }, false, false, true},
        {"two far apart moved", [](Look& k) { k.sprites[0].y += 3, k.sprites[4].x -= 5; }, false, false, true},
        {"the gradient's corner moved", [](Look& k) { k.gradient.x += 9; }, false, false, false},
        {"a shape more", [](Look& k) { k.extra = true; }, false, true, false},
        {"another clear colour", [](Look& k) { k.clear = Color::rgba8(1, 2, 3); }, false, true, false},
        {"the pixels were lost", [](Look&) {}, true, true, false},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        for (const bool layer : {false, true}) {
            SoftwareCanvas c;
            c.Resize(320, 180);
            c.SetThreads(3, 16);
            c.SetStaticLayer(layer);
            // The last sprite moves every frame, so the static layer (if any) holds what comes before it.
            Look look;
            for (int i = 0; i < 3; ++i) look.sprites[4].y += 1, draw(c, look), c.Flush();
            look.sprites[4].y += 1;
            cs.change(look);
            if (cs.invalidate) c.Invalidate();
            draw(c, look);
            const std::vector<std::uint32_t> px = Frame(c);
            SoftwareCanvas reference;
            reference.Resize(320, 180);
            reference.SetStaticLayer(false);
            draw(reference, look);
            ASSERT_EQ(px, Frame(reference)) << (layer ? "with the static layer" : "without it");
            const bool whole = cs.whole || (layer && cs.inTheLayer);
            EXPECT_EQ(c.drewWhole(), whole) << (layer ? "with the static layer" : "without it");
            if (!whole) {
                int area = 0;
                for (const SoftwareCanvas::Area& a : c.damage()) area += a.w * a.h;
                EXPECT_LT(area, 320 * 180 / 4) << "drew far more than changed";
            }
        }
    }
}

}  // namespace
