#include "gameplay/track/ShotPrefab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/DestroyEff.h"
#include "gameplay/track/DestroySpecialBallControl.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"
#include "gameplay/track/MarblePrefab.h"

namespace {

using Kind = ShotPrefab::Kind;

struct Rgb {
    float r, g, b;
};

std::uint32_t Pack(Rgb c, float a) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(a) << 24);
}

Rgb Shade(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Rgb Hue(float h) {
    auto ch = [h](float offset) { return engine::Mathf::Clamp01(std::fabs(std::fmod(h * 6 + offset, 6.0f) - 3) - 1); };
    return {ch(0), ch(4), ch(2)};
}

// A shaded disc whose surface colour is paint(x, y) with x, y in [-1, 1], y up.
engine::Bitmap Disc(const std::function<Rgb(float, float)>& paint) {
    const int n = MarbleArt::kPixels;
    engine::Bitmap bmp;
    bmp.width = bmp.height = n;
    bmp.rgba.assign(static_cast<std::size_t>(n * n), 0);
    const float half = n / 2.0f;
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            const float x = (px + 0.5f - half) / half, y = (half - py - 0.5f) / half;
            const float rr = x * x + y * y;
            if (rr > 1) continue;
            const float z = std::sqrt(1 - rr);
            const float light = std::max(0.0f, -0.45f * x + 0.55f * y + 0.70f * z);
            const float shine = std::pow(light, 24.0f) * 0.5f;
            Rgb c = Shade(paint(x, y), 0.45f + 0.65f * light);
            c = {c.r + shine, c.g + shine, c.b + shine};
            const float edge = std::clamp((1 - std::sqrt(rr)) * half, 0.0f, 1.0f);
            bmp.rgba[static_cast<std::size_t>(py * n + px)] = Pack(c, edge);
        }
    return bmp;
}

std::shared_ptr<const engine::SkeletonData> BeamSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "shandian";
    data->AddAnimation(ThrowBall::kBeamAnimation, ShotPrefab::kBeamSeconds);
    return data;
}

void RegisterPlaceholders() {
    for (Kind k : {Kind::Multi, Kind::Piercing, Kind::Bomb, Kind::SuperBomb, Kind::Lightning, Kind::Dye,
                   Kind::ColourClearing})
        engine::Sprites::FromBitmapIfMissing(ShotPrefab::SpriteName(k), [k] { return ShotPrefab::KindBitmap(k); },
                                             MarbleArt::kPixelsPerUnit);
    // Narrow bitmap stretched over the beam's length; the pivot at its foot, on the shot.
    const engine::Bitmap beam = ShotPrefab::BeamBitmap();
    engine::Sprites::FromBitmapIfMissing(ShotPrefab::kBeamName, ShotPrefab::BeamBitmap,
                                         static_cast<float>(beam.height) / ShotPrefab::kBeamLength, {0.5f, 0});
    engine::Sprites::FromBitmapIfMissing(ShotPrefab::kContactName, ShotPrefab::ContactBitmap,
                                         MarbleArt::kPixelsPerUnit);
}

}  // namespace

int ShotPrefab::CodeOf(Kind kind) {
    switch (kind) {
        case Kind::Ordinary: return 0;
        case Kind::Multi: return BallCode::kMulticolour;
        case Kind::Piercing: return BallCode::kPiercing;
        case Kind::Bomb:
        case Kind::SuperBomb:
        case Kind::Lightning: return BallCode::kBomb;
        case Kind::Dye: return BallCode::kDye;
        // Any code below 0 keeps the cannon from redrawing it as a vanished colour; white reads as "no colour".
        case Kind::ColourClearing: return static_cast<int>(BallColor::white);
    }
    return 0;
}

std::string ShotPrefab::SpriteName(Kind kind) {
    switch (kind) {
        case Kind::Ordinary: return "shot_ordinary";
        case Kind::Multi: return "shot_multi";
        case Kind::Piercing: return "shot_piercing";
        case Kind::Bomb: return "shot_bomb";
        case Kind::SuperBomb: return "shot_superbomb";
        case Kind::Lightning: return "shot_lightning";
        case Kind::Dye: return "shot_dye";
        case Kind::ColourClearing: return "shot_clearing";
    }
    return "shot_ordinary";
}

engine::Bitmap ShotPrefab::KindBitmap(Kind kind) {
    switch (kind) {
        case Kind::Multi:  // rainbow sectors
            return Disc([](float x, float y) { return Hue((std::atan2(y, x) + engine::kPi) / (2 * engine::kPi)); });
        case Kind::Piercing:  // steel with an arrow pointing along the flight
            return Disc([](float x, float y) {
                const bool arrow = (std::fabs(x) < 0.12f && y < 0.3f) || (y >= 0.3f && std::fabs(x) < (0.8f - y));
                return arrow ? Rgb{0.95f, 0.95f, 1} : Rgb{0.45f, 0.5f, 0.58f};
            });
        case Kind::Bomb:  // black with a burning fuse
            return Disc([](float x, float y) {
                return x * x + (y - 0.6f) * (y - 0.6f) < 0.06f ? Rgb{1, 0.55f, 0.1f} : Rgb{0.12f, 0.12f, 0.14f};
            });
        case Kind::SuperBomb:  // dark red with a yellow ring
            return Disc([](float x, float y) {
                const float r = std::sqrt(x * x + y * y);
                return r > 0.45f && r < 0.65f ? Rgb{1, 0.85f, 0.1f} : Rgb{0.55f, 0.05f, 0.05f};
            });
        case Kind::Lightning:  // yellow with a zigzag bolt
            return Disc([](float x, float y) {
                const float zig = 0.25f * std::sin(y * 7);
                return std::fabs(x - zig) < 0.12f ? Rgb{1, 1, 1} : Rgb{0.95f, 0.8f, 0.1f};
            });
        case Kind::Dye:  // pale with soft cloud puffs
            return Disc([](float x, float y) {
                const float puff = std::cos(x * 6) * std::cos(y * 6);
                return puff > 0.4f ? Rgb{1, 1, 1} : Rgb{0.75f, 0.8f, 0.95f};
            });
        case Kind::ColourClearing:  // white with a black target
            return Disc([](float x, float y) {
                const float r = std::sqrt(x * x + y * y);
                return std::fmod(r, 0.4f) < 0.18f ? Rgb{0.1f, 0.1f, 0.1f} : Rgb{0.97f, 0.97f, 0.97f};
            });
        case Kind::Ordinary: break;
    }
    return MarbleArt::MarbleBitmap(0, 0);
}

engine::Bitmap ShotPrefab::BeamBitmap() {
    engine::Bitmap bmp;
    bmp.width = 16;
    bmp.height = 240;
    bmp.rgba.assign(static_cast<std::size_t>(bmp.width * bmp.height), 0);
    for (int py = 0; py < bmp.height; ++py)
        for (int px = 0; px < bmp.width; ++px) {
            const float x = std::fabs((px + 0.5f) / bmp.width * 2 - 1);
            const float core = x < 0.3f ? 1.0f : 1 - (x - 0.3f) / 0.7f;
            bmp.rgba[static_cast<std::size_t>(py * bmp.width + px)] = Pack({1, 1, 0.6f + 0.4f * core}, core);
        }
    return bmp;
}

engine::Bitmap ShotPrefab::ContactBitmap() {
    const int n = MarbleArt::kPixels;
    engine::Bitmap bmp;
    bmp.width = bmp.height = n;
    bmp.rgba.assign(static_cast<std::size_t>(n * n), 0);
    const float half = n / 2.0f;
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            const float x = (px + 0.5f - half) / half, y = (half - py - 0.5f) / half;
            const float r = std::sqrt(x * x + y * y);
            if (r > 0.6f && r < 0.95f)
                bmp.rgba[static_cast<std::size_t>(py * n + px)] = Pack({1, 1, 0.85f}, 1 - std::fabs(r - 0.78f) / 0.17f);
        }
    return bmp;
}

engine::Prefab ShotPrefab::Create(Kind kind, engine::Prefab effCollider) {
    MarblePrefab::Settings settings;
    settings.name = std::string(BallControl::kNameThrowBall);
    settings.colorIndex = CodeOf(kind);
    engine::Prefab marble = MarblePrefab::Create(settings);
    const int order = settings.sortingOrder;
    return [marble, kind, effCollider, order](engine::Transform* parent) {
        engine::GameObject* go = marble(parent);
        auto* shot = go->AddComponent<ThrowBall>();
        shot->setEnabled(false);
        shot->eff_collider = effCollider;
        shot->sphereCollider = go->GetComponent<engine::CircleCollider2D>();
        if (kind == Kind::Ordinary) return go;

        RegisterPlaceholders();
        if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->sprite = engine::Sprites::Get(SpriteName(kind));
        shot->This_ChuanTouBall = kind == Kind::Piercing;
        shot->This_BombBall = kind == Kind::Bomb || kind == Kind::SuperBomb || kind == Kind::Lightning;
        shot->isSuperBall = kind == Kind::SuperBomb;
        shot->isShandian = kind == Kind::Lightning;
        shot->This_CloudBall = kind == Kind::Dye;
        shot->This_DestroyColor = kind == Kind::ColourClearing;
        if (kind == Kind::Lightning) {
            auto* box = go->AddComponent<engine::BoxCollider2D>();
            box->size = {kBeamWidth, kBeamLength};
            box->offset = {0, kBeamLength / 2};
            box->setEnabled(false);
            shot->boxCollider = box;
            engine::GameObject* beam = engine::GameObject::Create("shandian", go->transform());
            auto* beamSprite = beam->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(kBeamName));
            beamSprite->sortingOrder = order + 5;
            shot->skeleton_shandian = beam->AddComponent<engine::SkeletonAnimation>(BeamSkeleton());
            beam->SetActive(false);
            // The spark on the waiting marble, hidden when the beam starts.
            engine::GameObject* spark = engine::GameObject::Create("eff_shandian", go->transform());
            spark->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(kContactName))->sortingOrder =
                order + 3;
            spark->transform()->setLocalScale({0.6f, 0.6f, 1});
            shot->eff_shandian = spark;
        }
        return go;
    };
}

engine::Prefab ShotPrefab::CoveringBreaker() {
    return [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("DestroySpecialBall", parent);
        MarbleLayers::Apply();
        go->layer = MarbleLayers::ThrowBall();
        auto* trigger = go->AddComponent<engine::CircleCollider2D>();
        trigger->radius = kBreakerRadius;
        trigger->isTrigger = true;
        go->AddComponent<DestroySpecialBallControl>();
        return go;
    };
}

engine::Prefab ShotPrefab::ContactEffect() {
    return [](engine::Transform* parent) {
        RegisterPlaceholders();
        engine::GameObject* go = engine::GameObject::Create("eff_collider", parent);
        go->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(kContactName))->sortingOrder = 600;
        go->AddComponent<DestroyEff>()->time = kContactEffectSeconds;
        return go;
    };
}

void ShotPrefab::SetShotTemplates(GameHUDControl& hud) {
    hud.eff_collider = ContactEffect();
    hud.ThrowBall = Create(Kind::Ordinary, hud.eff_collider);
    hud.MultiBall = Create(Kind::Multi, hud.eff_collider);
    hud.ChuanTouBall = Create(Kind::Piercing, hud.eff_collider);
    hud.BombBall = Create(Kind::Bomb, hud.eff_collider);
    hud.SuperBombBall = Create(Kind::SuperBomb, hud.eff_collider);
    hud.ShandianBall = Create(Kind::Lightning, hud.eff_collider);
    hud.DyeBall = Create(Kind::Dye, hud.eff_collider);
    hud.DestroySameBall = Create(Kind::ColourClearing, hud.eff_collider);
    hud.DestroySpecialBall = CoveringBreaker();
}
