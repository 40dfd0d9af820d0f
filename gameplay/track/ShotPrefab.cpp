/*
 * Builds the shot templates on top of the marble template. A table row per kind gives the colour
 * code, sprite name, picture and flags; Create makes a marble with that code, adds a disabled
 * ThrowBall and copies the row's flags into it, with extra children and a collider for lightning.
 * RegisterArt supplies the pictures and runs before sprites are looked up by name.
 * SetShotTemplates fills the level's templates, making the contact effect first because the shots
 * take it as a parameter.
 */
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
#include "gameplay/core/LevelTemplates.h"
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
using Look = ShotPictures::Look;

// What each kind is, in one row: its colour code, its sprite, its picture and the shot flags it sets.
struct KindRow {
    Kind kind;
    // Not unique to a kind: Bomb, SuperBomb and Lightning share kBomb, so the flags and sprite
    // tell them apart.
    int code;
    const char* sprite;
    Look look = Look::Multi;  // unused for the ordinary shot, which wears its colour's marble
    // Flags can combine. A lightning shot sets both bomb and lightning, and a super bomb sets both
    // bomb and superBomb.
    bool piercing = false, bomb = false, superBomb = false, lightning = false, dye = false, colourClearing = false;
};

// Any code below 0 keeps the cannon from redrawing a shot as a vanished colour; white reads as "no colour".
constexpr KindRow kKinds[] = {
    {.kind = Kind::Ordinary, .code = 0, .sprite = "shot_ordinary"},
    {.kind = Kind::Multi, .code = BallCode::kMulticolour, .sprite = "shot_multi", .look = Look::Multi},
    {.kind = Kind::Piercing,
     .code = BallCode::kPiercing,
     .sprite = "shot_piercing",
     .look = Look::Piercing,
     .piercing = true},
    {.kind = Kind::Bomb, .code = BallCode::kBomb, .sprite = "shot_bomb", .look = Look::Bomb, .bomb = true},
    {.kind = Kind::SuperBomb,
     .code = BallCode::kBomb,
     .sprite = "shot_superbomb",
     .look = Look::SuperBomb,
     .bomb = true,
     .superBomb = true},
    {.kind = Kind::Lightning,
     .code = BallCode::kBomb,
     .sprite = "shot_lightning",
     .look = Look::Lightning,
     .bomb = true,
     .lightning = true},
    {.kind = Kind::Dye, .code = BallCode::kDye, .sprite = "shot_dye", .look = Look::Dye, .dye = true},
    {.kind = Kind::ColourClearing,
     .code = static_cast<int>(BallColor::white),
     .sprite = "shot_clearing",
     .look = Look::ColourClearing,
     .colourClearing = true},
};

// Searches by kind, so the rows need not follow the enum's order. A kind without a row is treated
// as the ordinary shot.
const KindRow& RowOf(Kind kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return row;
    return kKinds[0];
}

// Its single animation has the name that Create also gives to the flicker clip, and lasts
// kBeamSeconds.
std::shared_ptr<const engine::SkeletonData> BeamSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "shandian";
    data->AddAnimation(ThrowBall::kBeamAnimation, ShotPrefab::kBeamSeconds);
    return data;
}

}  // namespace

int ShotPrefab::CodeOf(Kind kind) { return RowOf(kind).code; }

std::string ShotPrefab::SpriteName(Kind kind) { return RowOf(kind).sprite; }

std::string ShotPrefab::BeamFrameName(int frame) { return std::string(kBeamName) + "_" + std::to_string(frame); }

// Cheap to repeat, since a name already registered keeps its picture. A failed sprite does not
// stop the others from being tried.
bool ShotPrefab::RegisterArt() {
    const int n = MarbleArt::Pixels();
    const float ppu = MarbleArt::PixelsPerUnit();
    bool ok = true;
    // Marble-sized pictures are n pixels square.
    auto add = [&ok, n](const std::string& name, const std::function<engine::Bitmap()>& draw, float pixelsPerUnit,
                        engine::Vec2 pivot = {0.5f, 0.5f}, engine::PictureSize size = {}) {
        // A size left at its default means a marble-sized square; the beam passes its own.
        if (size.width == 0) size = {n, n};
        // The registration stands to the left of the && so that it still runs after an earlier
        // failure has made ok false.
        ok = engine::Sprites::FromBitmapIfMissing(name, draw, pixelsPerUnit, pivot, size) != nullptr && ok;
    };
    for (const KindRow& row : kKinds)
        if (row.kind != Kind::Ordinary)
            add(
                row.sprite, [look = row.look, n] { return ShotPictures::Shot(look, n); }, ppu);
    add(
        kDestroyerName, [n] { return ShotPictures::Shot(ShotPictures::Look::Destroyer, n); }, ppu);
    // Narrow bitmaps stretched over the beam's length; the pivot at their foot, on the shot.
    const float beamPpu = static_cast<float>(ShotPictures::kBeamHeight) / kBeamLength;
    const engine::PictureSize beam{ShotPictures::kBeamWidth, ShotPictures::kBeamHeight};
    // The plain beam name shows the same picture as flicker frame 0 and is what the beam's
    // renderer starts with.
    add(
        kBeamName, [] { return ShotPictures::Beam(0); }, beamPpu, {0.5f, 0}, beam);
    for (int f = 0; f < ShotPictures::kBeamFrames; ++f)
        add(
            BeamFrameName(f), [f] { return ShotPictures::Beam(f); }, beamPpu, {0.5f, 0}, beam);
    add(
        kContactName, [n] { return ShotPictures::Contact(n); }, ppu);
    return ok;
}

engine::Prefab ShotPrefab::Create(Kind kind, engine::Prefab effCollider) {
    MarblePrefab::Settings settings;
    // The shot name puts the marble on the ThrowBall layer and keeps MarblePrefab from adding a
    // kiss bug.
    settings.name = std::string(BallControl::kNameThrowBall);
    settings.colorIndex = CodeOf(kind);
    engine::Prefab marble = MarblePrefab::Create(settings);
    const int order = settings.sortingOrder;
    return [marble, kind, effCollider, order](engine::Transform* parent) {
        engine::GameObject* go = marble(parent);
        auto* shot = go->AddComponent<ThrowBall>();
        // Disabled from the start, so the shot stays idle until the cannon fires it.
        shot->setEnabled(false);
        shot->eff_collider = effCollider;
        // The half-marble trigger that the marble template has already added.
        shot->sphereCollider = go->GetComponent<engine::CircleCollider2D>();
        // The ordinary shot keeps its marble look and the default flags, so nothing below applies
        // to it.
        if (kind == Kind::Ordinary) return go;

        RegisterArt();
        // Replaces the sprite the marble template chose by colour code, which could not tell apart
        // the kinds that share a code.
        if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->sprite = engine::Sprites::Get(SpriteName(kind));
        const KindRow& row = RowOf(kind);
        shot->This_ChuanTouBall = row.piercing;
        shot->This_BombBall = row.bomb;
        shot->isSuperBall = row.superBomb;
        shot->isShandian = row.lightning;
        shot->This_CloudBall = row.dye;
        shot->This_DestroyColor = row.colourClearing;
        if (row.lightning) {
            auto* box = go->AddComponent<engine::BoxCollider2D>();
            box->size = {kBeamWidth, kBeamLength};
            // The box is centred half its length up, at 12, so it runs from 0 at the shot to 24
            // along the up axis. That matches the beam sprite, whose pivot is at its foot.
            box->offset = {0, kBeamLength / 2};
            // Off at first, like the beam below, so that a waiting shot touches nothing along the
            // beam's length.
            box->setEnabled(false);
            shot->boxCollider = box;
            engine::GameObject* beam = engine::GameObject::Create("shandian", go->transform());
            auto* beamSprite = beam->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(kBeamName));
            // With the marble order of 300 the beam draws at 305, over the spark at 303 and the
            // marble's covering overlay at 302.
            beamSprite->sortingOrder = order + 5;
            shot->skeleton_shandian = beam->AddComponent<engine::SkeletonAnimation>(BeamSkeleton());
            std::vector<engine::SpritePtr> flicker;
            for (int f = 0; f < ShotPictures::kBeamFrames; ++f)
                flicker.push_back(engine::Sprites::Get(BeamFrameName(f)));
            beam->AddComponent<FrameAnimationArt>()->SetClip(ThrowBall::kBeamAnimation, std::move(flicker));
            beam->SetActive(false);
            // The spark on the waiting marble, hidden when the beam starts.
            engine::GameObject* spark = engine::GameObject::Create("eff_shandian", go->transform());
            spark->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(kContactName))->sortingOrder = order + 3;
            spark->transform()->setLocalScale({0.6f, 0.6f, 1});
            shot->eff_shandian = spark;
        }
        return go;
    };
}

// The shot layer lets the breaker meet chain marbles but not shots. Its radius of 0.45 plus a
// marble's 0.36 reaches 0.81, enough for a touching neighbour 0.72 away but not for the next one
// along a straight track, 1.44 away.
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
        // Above the shot and its beam at 305, yet below a tunnel roof at 800.
        go->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(kContactName))->sortingOrder = 600;
        go->AddComponent<DestroyEff>()->time = kContactEffectSeconds;
        return go;
    };
}

// Each shot template takes its own copy of the contact effect, so eff_collider must be filled
// before them, and replacing it afterwards does not change shots already set up.
void ShotPrefab::SetShotTemplates(LevelTemplates& hud) {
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
