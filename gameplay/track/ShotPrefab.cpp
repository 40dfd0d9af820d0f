#include "gameplay/track/ShotPrefab.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
#include "platform/art/FrameAnimationArt.h"
#include "platform/art/ShotPictures.h"

namespace {

using Kind = ShotPrefab::Kind;

ShotPictures::Look LookOf(Kind kind) {
    switch (kind) {
        case Kind::Multi: return ShotPictures::Look::Multi;
        case Kind::Piercing: return ShotPictures::Look::Piercing;
        case Kind::Bomb: return ShotPictures::Look::Bomb;
        case Kind::SuperBomb: return ShotPictures::Look::SuperBomb;
        case Kind::Lightning: return ShotPictures::Look::Lightning;
        case Kind::Dye: return ShotPictures::Look::Dye;
        case Kind::ColourClearing: return ShotPictures::Look::ColourClearing;
        case Kind::Ordinary: break;
    }
    return ShotPictures::Look::Multi;
}

std::shared_ptr<const engine::SkeletonData> BeamSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "shandian";
    data->AddAnimation(ThrowBall::kBeamAnimation, ShotPrefab::kBeamSeconds);
    return data;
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

std::string ShotPrefab::BeamFrameName(int frame) { return std::string(kBeamName) + "_" + std::to_string(frame); }

bool ShotPrefab::RegisterArt() {
    const int n = MarbleArt::Pixels();
    const float ppu = MarbleArt::PixelsPerUnit();
    bool ok = true;
    // Marble-sized pictures are n pixels square.
    auto add = [&ok, n](const std::string& name, const std::function<engine::Bitmap()>& draw, float pixelsPerUnit,
                        engine::Vec2 pivot = {0.5f, 0.5f}, engine::PictureSize size = {}) {
        if (size.width == 0) size = {n, n};
        ok = engine::Sprites::FromBitmapIfMissing(name, draw, pixelsPerUnit, pivot, size) != nullptr && ok;
    };
    for (Kind k : {Kind::Multi, Kind::Piercing, Kind::Bomb, Kind::SuperBomb, Kind::Lightning, Kind::Dye,
                   Kind::ColourClearing})
        add(SpriteName(k), [k, n] { return ShotPictures::Shot(LookOf(k), n); }, ppu);
    add(kDestroyerName, [n] { return ShotPictures::Shot(ShotPictures::Look::Destroyer, n); }, ppu);
    // Narrow bitmaps stretched over the beam's length; the pivot at their foot, on the shot.
    const float beamPpu = static_cast<float>(ShotPictures::kBeamHeight) / kBeamLength;
    const engine::PictureSize beam{ShotPictures::kBeamWidth, ShotPictures::kBeamHeight};
    add(kBeamName, [] { return ShotPictures::Beam(0); }, beamPpu, {0.5f, 0}, beam);
    for (int f = 0; f < ShotPictures::kBeamFrames; ++f)
        add(BeamFrameName(f), [f] { return ShotPictures::Beam(f); }, beamPpu, {0.5f, 0}, beam);
    add(kContactName, [n] { return ShotPictures::Contact(n); }, ppu);
    return ok;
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

        RegisterArt();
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
            std::vector<engine::SpritePtr> flicker;
            for (int f = 0; f < ShotPictures::kBeamFrames; ++f)
                flicker.push_back(engine::Sprites::Get(BeamFrameName(f)));
            beam->AddComponent<FrameAnimationArt>()->SetClip(ThrowBall::kBeamAnimation, std::move(flicker));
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
        RegisterArt();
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
