#pragma once
// The shared benchmark scene: sprites the size of marbles moving and turning across the view in physics steps, the
// way a level's chain moves. Other benchmarks decorate the same objects (trigger colliders) through the callback.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

namespace bench {

// Circles an anchor point and turns, in FixedUpdate (so drawing goes through the interpolated pose).
struct BenchMover : engine::Component {
    engine::Vec2 anchor;
    float speed = 1, phase = 0, spin = 90;
    float t = 0;
    void FixedUpdate() override {
        t += engine::Time::fixedDeltaTime();
        float a = t * speed + phase;
        transform()->setPosition(engine::Vec2{anchor.x + 1.5f * std::cos(a), anchor.y + 1.5f * std::sin(a * 0.7f)});
        transform()->setLocalEulerAngles({0, 0, t * spin});
    }
};

// Counts the trigger callbacks its object hears, as a marble listening for hits would.
struct BenchTriggerCounter : engine::Component {
    long* count;
    explicit BenchTriggerCounter(long* c) : count(c) {}
    void OnTriggerEnter2D(engine::Collider2D*) override { ++*count; }
    void OnTriggerStay2D(engine::Collider2D*) override { ++*count; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++*count; }
};

// A marble-sized trigger and a listener on the object; for BuildBenchScene's decorate.
inline void AddBenchTrigger(engine::GameObject* go, long* callbacks) {
    go->AddComponent<engine::CircleCollider2D>()->radius = 0.36f;
    go->AddComponent<BenchTriggerCounter>(callbacks);
}

struct BenchScene {
    engine::Camera* camera = nullptr;
    std::vector<engine::GameObject*> objects;
};

// A marble-like disc n pixels across.
inline engine::Bitmap BenchDisc(int n) {
    engine::Bitmap b;
    b.width = b.height = n;
    b.rgba.resize(static_cast<std::size_t>(n * n));
    float r = n / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            b.rgba[static_cast<std::size_t>(y * n + x)] = dx * dx + dy * dy <= r * r ? 0xff3080e0u : 0;
        }
    return b;
}

// Needs an engine with a render system. decorate(object, index) runs on each object before it is woken.
inline BenchScene BuildBenchScene(int count, const std::function<void(engine::GameObject*, int)>& decorate = {}) {
    using namespace engine;
    BenchScene scene;
    scene.camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    scene.camera->transform()->setPosition({0, 0, -10});
    // 0.72 units wide at one bitmap pixel per window pixel, as SVG art is rasterised.
    float ppu = Sprites::worldRasterScale();
    SpritePtr disc = Sprites::FromBitmap("bench_disc", BenchDisc(static_cast<int>(std::lround(0.72f * ppu))), ppu);
    RandomGenerator rng(11);
    for (int i = 0; i < count; ++i) {
        Engine::BuildScope hold;
        GameObject* go = GameObject::Create("marble" + std::to_string(i));
        go->AddComponent<SpriteRenderer>(disc)->sortingOrder = i % 3;
        auto* m = go->AddComponent<BenchMover>();
        m->anchor = {rng.Range(-10.0f, 10.0f), rng.Range(-5.5f, 5.5f)};
        m->speed = rng.Range(0.5f, 2.5f);
        m->phase = rng.Range(0.0f, 6.28f);
        m->spin = rng.Range(-180.0f, 180.0f);
        go->transform()->setPosition(m->anchor);
        if (decorate) decorate(go, i);
        scene.objects.push_back(go);
        Engine::get().Wake(go);
    }
    return scene;
}

}  // namespace bench
