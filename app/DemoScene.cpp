/*
 * Builds the demo scene in one call: a closed curve is sampled, drawn as a road with a shadow
 * under it, and handed to DemoMarbles, which rolls a chain of balls along it. Sprites are
 * registered before the rest because the balls look theirs up by name. The interface is loaded
 * last, so when its JSON file fails to load the error is logged and the road and balls stay,
 * without the panel.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <vector>

#include "app/DemoControl.h"
#include "app/DemoMarbles.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/UiLoader.h"
#include "gameplay/track/MarbleArt.h"
#include "platform/art/UiKitArt.h"

namespace {

// Tunables of the demo scene.
constexpr float kMarbleWidth = 0.72f;
constexpr int kMarbleCount = 18;
constexpr float kMarbleSpeed = 1.6f;  // world units a second
constexpr float kTrackWidth = 0.95f;

// A closed loop through a few control points (Catmull-Rom), resampled every `step` world units.
std::vector<engine::Vec2> TrackPoints(float step) {
    const std::vector<engine::Vec2> ctrl = {{-8.5f, 1.5f},  {-5.5f, 3.6f}, {-1.5f, 2.2f}, {2.0f, 3.8f},
                                            {6.5f, 3.2f},   {8.6f, 0.2f},  {6.2f, -2.9f}, {2.0f, -1.6f},
                                            {-2.0f, -3.4f}, {-6.6f, -2.6f}};
    std::vector<engine::Vec2> dense;
    const int n = static_cast<int>(ctrl.size());
    for (int i = 0; i < n; ++i) {
        // The neighbours wrap round the list, which closes the loop: for i = 0 they are points 9,
        // 0, 1 and 2. Adding n before the modulo keeps i - 1 from going negative.
        auto p0 = ctrl[(i + n - 1) % n], p1 = ctrl[i], p2 = ctrl[(i + 1) % n], p3 = ctrl[(i + 2) % n];
        for (int k = 0; k < 40; ++k) {
            float t = k / 40.0f, t2 = t * t, t3 = t2 * t;
            dense.push_back(
                (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                0.5f);
        }
    }
    // The first sample is repeated so that the resampling below also walks the last stretch back
    // to the start.
    dense.push_back(dense.front());
    std::vector<engine::Vec2> even{dense.front()};
    // The distance walked since the last point put out. With step 0.05, carry 0.02 and a stretch
    // of 0.10, points fall at 0.03 and 0.08 and 0.02 is carried on; a stretch too short for a
    // point just adds its length.
    float carry = 0;
    for (std::size_t i = 1; i < dense.size(); ++i) {
        engine::Vec2 a = dense[i - 1], b = dense[i];
        float len = engine::Vec2::distance(a, b), at = step - carry;
        while (at <= len) {
            even.push_back(engine::Vec2::lerp(a, b, at / len));
            at += step;
        }
        carry = len - (at - step);
    }
    return even;
}

void MakeSprites() {
    MarbleArt::Register();
    UiKitArt::Register();
}

}  // namespace

void BuildDemoScene(engine::SceneBuildContext&) {
    using namespace engine;
    MakeSprites();
    auto* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::rgba8(36, 58, 96);

    std::vector<Vec2> track = TrackPoints(0.05f);
    // The ribbon overlaps its start by a few points so the closed loop shows no seam.
    std::vector<Vec2> ribbon = track;
    ribbon.insert(ribbon.end(), track.begin() + 1, track.begin() + 4);
    auto* road = GameObject::Create("road");
    auto* shadow = GameObject::Create("road shadow");
    shadow->transform()->setPosition({0.08f, -0.12f, 0});
    auto* shadowMesh = shadow->AddComponent<MeshRenderer>();
    shadowMesh->SetRibbon(ribbon, kTrackWidth + 0.1f, 0);
    shadowMesh->color = Color{0, 0, 0, 0.35f};
    shadowMesh->sortingOrder = -2;
    auto* roadMesh = road->AddComponent<MeshRenderer>();
    roadMesh->SetRibbon(ribbon, kTrackWidth, 0);
    roadMesh->color = Color::rgba8(196, 160, 108);
    roadMesh->sortingOrder = -1;

    auto* chain = GameObject::Create("Will Create");
    auto* marbles = chain->AddComponent<DemoMarbles>();
    marbles->track = track;
    marbles->speed = kMarbleSpeed;
    marbles->spacing = kMarbleWidth;
    for (int i = 0; i < kMarbleCount; ++i) {
        auto* m = GameObject::Create("ball", chain->transform());
        // Multiplying by 7 modulo 5 gives 0, 2, 4, 1, 3 and then repeats, so neighbouring balls
        // differ in colour.
        auto* sr = m->AddComponent<SpriteRenderer>(Sprites::Get(MarbleArt::FrameName(i * 7 % 5, 0)));
        sr->sortingOrder = 300 + i;
        marbles->balls.push_back(m);
    }

    UiTree ui = UiLoader::Load("ui/Demo.json");
    if (!ui.ok()) {
        Log::Error(ui.error());
        return;
    }
    auto* control = ui.root()->AddComponent<DemoControl>();
    control->Bind(ui);
    auto* audio = ui.root()->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    control->click = Synth::Make("demo_click", {Waveform::Square, 880, 440, 0.07f, 0.35f, 0.002f, 0.04f, 1});
}
