/*
 * Moves one marble along its track, turns and rolls it, and handles the coverings that shield it.
 * LocalUpdate is the per-step path: it moves and turns the marble, advances the rolling frames,
 * then layers the attached renderers relative to the marble's own sorting order. The Set...
 * methods put coverings on and the destroy... methods take them off, sharing three counters that
 * IsCanDestroy reads and one overlay renderer for ice and cirrus. A guard takes a separate way
 * out, leaving its chain before its explosion plays.
 */
#include "gameplay/track/BallControl.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "data/GameBean.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/track/CoveringArt.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

namespace {

bool ShownRenderer(const engine::Renderer* r) {
    return r && r->enabled() && r->gameObject() && r->gameObject()->activeInHierarchy();
}

// The same sprite held the same way (assigning it would change nothing).
bool SameSprite(const engine::SpritePtr& a, const engine::SpritePtr& b) {
    // Pointer equality alone is not enough: two shared pointers can hold the same address with
    // different owners, so ownership is compared in both directions as well.
    return a == b && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

BallControl::BallControl() = default;
BallControl::~BallControl() = default;

void BallControl::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    isCollectionBug = false;
}

// destroyGurad clears msScript after calling Forget itself, so a guard that has already left its
// chain is not forgotten a second time here.
void BallControl::OnDestroy() {
    if (MainStart* chain = msScript.get()) chain->Forget(this);
}

void BallControl::Start() {
    if (engine::Transform* shadow = transform()->Find("shadow"))
        srShadow = shadow->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer_sa) {
        engine::GameObject* symbol = spriteRenderer_sa->gameObject();
        bool show = GameBean::isSeMangMode == 1;
        // When the symbol's renderer sits on the marble's own object, deactivating that object
        // would hide the whole marble, so only the renderer is switched.
        if (symbol != gameObject())
            symbol->SetActive(show);
        else
            spriteRenderer_sa->setEnabled(show);
    }
    StartCoroutine(symbolOrderAfterFrame());
}

engine::Coroutine BallControl::symbolOrderAfterFrame() {
    // Waiting for the end of the frame picks up a sorting order that is assigned to the marble
    // later in the frame in which it starts.
    co_await engine::WaitForEndOfFrame{};
    if (spriteRenderer_sa && spriteRenderer) spriteRenderer_sa->sortingOrder = spriteRenderer->sortingOrder + 1;
}

bool BallControl::FacingAngle(engine::Vec3 from, engine::Vec3 to, float& degreesZ) {
    float dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return false;
    // Atan2 measures from the x axis while the sprite points along y, hence the quarter turn: a
    // target straight up gives 90 - 90 = 0 degrees, one to the right gives 0 - 90 = -90.
    degreesZ = engine::Mathf::Atan2Deg(dy, dx) - 90.0f;
    return true;
}

// Inline helpers of LocalUpdate (the chain's per-marble step).
inline void BallControl::moveAlongTrack(float step, float startFraction, float lookAheadStep) {
    CurveCreator* track = ccObject.get();
    if (!track) {
        engine::Log::Warning("BallControl: '" + gameObject()->name + "' has no track to move on");
        return;
    }
    // Every marble of a chain comes here every physics step, so the transform is looked up once and the turn and
    // the move are one change of it.
    engine::Transform* tr = transform();
    // The old position must be read before the transform changes, since the heading runs from it
    // to the probe. The probe in turn uses c and t as they stand after GetNewVector has been given
    // this marble, so the order of these calls matters.
    const engine::Vec3 before = tr->position();
    const engine::Vec3 next = track->GetNewVector(this, c, false, step, startFraction);

    const engine::Vec3 ahead = track->PositionAhead(c, t, lookAheadStep);

    // Past either end of the track there is nothing to face; a marble keeps its heading there.
    float angle = 0;
    if (ahead != CurveCreator::kOffTrack && before != CurveCreator::kOffTrack && FacingAngle(before, ahead, angle))
        tr->setPositionAndEulerAngles(next, {0, 0, angle});
    else
        tr->setPosition(next);
}

// Everything is layered from the marble's own order, so a change to that order carries over on the
// next step. With order 10 the symbol gets 11, a visible overlay or bug 12 and the end piece 10.
inline void BallControl::applySortingOrders() {
    // Each handle is read once: a read checks that its object is still alive.
    const engine::SpriteRenderer* own = spriteRenderer.get();
    if (!own) return;
    const int order = own->sortingOrder;
    // Only a shadow with a positive order is pushed down to -1, and only under the plain "ball"
    // name; under other names a raised shadow keeps its order.
    if (engine::SpriteRenderer* shadow = srShadow.get();
        shadow && shadow->sortingOrder > 0 && gameObject()->name == kNameBall)
        shadow->sortingOrder = -1;
    if (engine::SpriteRenderer* symbol = spriteRenderer_sa.get()) symbol->sortingOrder = order + 1;
    if (engine::SpriteRenderer* overlay = sprite_special.get(); ShownRenderer(overlay))
        overlay->sortingOrder = order + 2;
    if (engine::Renderer* mesh = skeleton_special_mesh.get(); ShownRenderer(mesh) && !destroySpecial)
        mesh->sortingOrder = order + 2;
    if (engine::SpriteRenderer* end = spriteRenderer_endBall.get()) end->sortingOrder = order;
}

void BallControl::LocalUpdate(float speed) {
    if (speed == 0) return;
    // The look-ahead uses the absolute speed, so a marble pushed backwards still faces down the
    // track: a speed of -0.2 probes 5.5 * 0.2 = 1.1 ahead.
    moveAlongTrack(speed, t, kLookAhead * std::fabs(speed));
    if (RollsWhenNamed(gameObject()->name)) AnimationOfBall(speed);
    applySortingOrders();
}

void BallControl::AnimationOfBall(float speed) {
    const int frames = static_cast<int>(SetOfS_Balls.size());
    // moved holds the fraction of a frame not yet shown, and its sign follows the direction. From
    // 0.7, an advance of 1.6 gives 2.3: two frames are stepped and 0.3 is carried over. The index
    // wraps at both ends.
    moved += convertSpeed * speed;
    if (moved > 1) {
        do {
            moved -= 1;
            spriteIndex = spriteIndex + 1 >= frames ? 0 : spriteIndex + 1;
        } while (moved >= 1);
    } else if (moved < -1) {
        do {
            spriteIndex = spriteIndex <= 0 ? frames - 1 : spriteIndex - 1;
            moved += 1;
        } while (moved <= -1);
    }
    // With no frames the backward wrap above would leave the index at -1, so it is reset before
    // anything can index the empty list.
    if (frames == 0) {
        spriteIndex = 0;
        return;
    }
    // End marbles and guards keep their own sprite, though their rolling counters still advance.
    if (isBallEnd || isGuardBall) return;
    // Most steps roll less than a frame: the shown frame is only copied (a reference-counted copy) when it changes.
    if (engine::SpriteRenderer* sr = spriteRenderer.get()) {
        const engine::SpritePtr& frame = SetOfS_Balls[static_cast<std::size_t>(spriteIndex)];
        if (!SameSprite(sr->sprite, frame)) sr->sprite = frame;
    }
}

// Unlike LocalUpdate, this starts from fraction 0 instead of t, looks ahead by just the step
// itself and leaves the sorting orders alone. The frames roll at the same rate whether slowed or
// not.
void BallControl::updateCollectionBug(bool slowDown) {
    float step = slowDown ? 0.5f : 1.5f;
    moveAlongTrack(step, 0, step);
    c += 1;
    if (RollsWhenNamed(gameObject()->name)) AnimationOfBall(1);
}

engine::GameObject* BallControl::createEff(engine::Vec3 ball, const engine::Prefab& eff_) {
    if (!eff_) {
        engine::Log::Warning("BallControl: no effect template for '" + gameObject()->name + "'");
        return nullptr;
    }
    engine::GameObject* eff = engine::Engine::get().Instantiate(eff_);
    if (!eff) return nullptr;
    eff->SetActive(true);
    eff->transform()->setLocalScale({2, 2, 2});
    engine::Vec3 here = transform()->position();
    engine::Vec3 towards = ball - here;
    float spacing = msScript ? msScript->distance : CurveCreator::kBallWidth;
    // A zero vector has no direction to normalise, so an effect aimed at the marble's own position
    // stays there. The covering effects rely on this by passing that position.
    eff->transform()->setPosition(towards == engine::Vec3{} ? here : here + towards.normalized() * (spacing * 0.5f));
    return eff;
}

// Each covering counter has to be used up; a single remaining layer of one kind is enough to
// protect the marble.
bool BallControl::IsCanDestroy() const { return iceConutLv <= 0 && cirrusConutLv <= 0 && kissCountLv <= 0; }

void BallControl::setSkeletonMesh() {
    if (skeleton_special) skeleton_special_mesh = skeleton_special->gameObject()->GetComponent<engine::Renderer>();
}

// --- Coverings ---

int BallControl::LayersFor(const std::vector<int>& weights, float r) {
    // With weights {50, 30, 20} and r = 60 the sum passes r at 80, giving 2 layers; r = 50 also
    // gives 2 because the comparison is strict. An empty list gives 1.
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (static_cast<float>(sum) > r) return static_cast<int>(i) + 1;
    }
    return 1;
}

namespace {

GameHUDControl* Hud() { return GameHUDControl::instance.get(); }

// The first meeting with a covering shows its guide once.
const std::vector<int> kNoWeights;

}  // namespace

void BallControl::showLayers(const std::vector<engine::SpritePtr>* sprites, int left) {
    if (!sprite_special) return;
    // A scene without covering art gets the placeholders.
    if (GameHUDControl* hud = Hud(); hud && left > 0 && hud->spx_iceBall.empty() && hud->spx_cirrusBall.empty()) {
        // The sprites argument can point at one of these HUD lists, so filling them in place also
        // makes the placeholder art visible through that pointer.
        CoveringArt::Set art = CoveringArt::Sprites();
        hud->spx_iceBall = art.ice;
        hud->spx_cirrusBall = art.cirrus;
    }
    const bool has = sprites && left >= 1 && left <= static_cast<int>(sprites->size());
    if (left > 0 && !has)
        engine::Log::Warning("BallControl: no overlay for " + std::to_string(left) + " covering layers");
    // Layer counts are 1-based: 3 layers show sprites[2]. If no sprite fits the count, the
    // renderer keeps its previous one and is still enabled.
    if (left > 0 && has) sprite_special->sprite = (*sprites)[static_cast<std::size_t>(left - 1)];
    sprite_special->setEnabled(left > 0);
    if (engine::GameObject* overlay = sprite_special->gameObject(); overlay != gameObject() && left > 0)
        overlay->SetActive(true);
}

void BallControl::SetIceCountLv() {
    GameHUDControl* hud = Hud();
    // The roll spans 0 to 100, so weights act as percentages. Without a HUD the empty list yields
    // one layer.
    iceConutLv = LayersFor(hud ? hud->GetIceBallLvPercent() : kNoWeights, engine::Random::value() * 100.0f);
    showLayers(hud ? &hud->spx_iceBall : nullptr, iceConutLv);
    GuideGameMananger::ShowOnce("showGuide_ice", 8);
}

void BallControl::SetCirrusCountLv() {
    GameHUDControl* hud = Hud();
    cirrusConutLv = LayersFor(hud ? hud->GetCirrusBallLvPercent() : kNoWeights, engine::Random::value() * 100.0f);
    showLayers(hud ? &hud->spx_cirrusBall : nullptr, cirrusConutLv);
    GuideGameMananger::ShowOnce("showGuide_tengwan", 12);
}

void BallControl::SetKissCountLv() {
    kissCountLv = 1;
    if (skeleton_special) skeleton_special->gameObject()->SetActive(true);
    // Caches the bug's renderer, which applySortingOrders needs to keep the bug above the marble.
    setSkeletonMesh();
    GuideGameMananger::ShowOnce("showGuide_qinwenchong", 15);
}

void BallControl::destroyIce() {
    if (iceConutLv <= 0) return;
    Sound(SoundName::sfx_ice);
    // The count drops before the overlay is refreshed, so the picture shows the layers left, and
    // the last layer hides it.
    iceConutLv -= 1;
    GameHUDControl* hud = Hud();
    if (hud && hud->eff_ice) createEff(transform()->position(), hud->eff_ice);
    showLayers(hud ? &hud->spx_iceBall : nullptr, iceConutLv);
}

void BallControl::destroyCirrus() {
    if (cirrusConutLv <= 0) return;
    Sound(SoundName::sfx_ice);
    cirrusConutLv -= 1;
    GameHUDControl* hud = Hud();
    if (hud && hud->eff_cirrus) createEff(transform()->position(), hud->eff_cirrus);
    showLayers(hud ? &hud->spx_cirrusBall : nullptr, cirrusConutLv);
}

void BallControl::destroyKissBug() {
    if (kissCountLv <= 0) return;
    kissCountLv -= 1;
    if (cirrusConutLv > 0) return;
    // This flag and the mesh handle cleared below both keep applySortingOrders from pulling the
    // departing bug back to the marble's order + 2.
    destroySpecial = true;
    engine::SkeletonAnimation* bug = skeleton_special.get();
    if (!bug) return;
    // The bug flies off on its own while the marble rolls on.
    if (skeleton_special_mesh) skeleton_special_mesh->sortingOrder = 1000;
    engine::GameObject* bugObject = bug->gameObject();
    bugObject->transform()->SetParent(nullptr, true);
    engine::Handle<engine::GameObject> held = bugObject;
    if (engine::TrackEntry* entry = bug->state.SetAnimation(0, "feizou", false)) {
        // The callback holds a handle because the bug may already be gone when the animation ends.
        // Without a track entry no callback would come, so the bug is destroyed at once.
        entry->Complete.Add([held](engine::TrackEntry*) {
            if (held) engine::GameObject::Destroy(held.get());
        });
    } else {
        engine::GameObject::Destroy(bugObject);
    }
    skeleton_special = nullptr;
    skeleton_special_mesh = nullptr;
}

void BallControl::peelCoverings() {
    // destroyKissBug checks the cirrus count, so it has to run after destroyCirrus has lowered it.
    destroyIce();
    destroyCirrus();
    destroyKissBug();
}

void BallControl::destroyGurad() {
    // The guard leaves the chain before the explosion starts, so the chain no longer counts it
    // while the animation plays.
    if (MainStart* chain = msScript.get()) chain->Forget(this);
    msScript = nullptr;
    engine::Handle<engine::GameObject> held = gameObject();
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    if (!anim && skeleton_special) anim = skeleton_special.get();
    engine::TrackEntry* entry = anim ? anim->state.SetAnimation(0, "baozha", false) : nullptr;
    if (entry) {
        entry->Complete.Add([held](engine::TrackEntry*) {
            if (held) engine::GameObject::Destroy(held.get());
        });
    } else {
        engine::GameObject::Destroy(gameObject());
    }
}

void BallControl::blowUpGuards(BallControl* touched) {
    // The list outlives levels; guards gone with an earlier level are skipped.
    std::vector<engine::Handle<BallControl>> guards = LevelState::guardList;
    // The loop runs over a copy, so changes to the shared list while guards are leaving cannot
    // disturb the iteration.
    for (const engine::Handle<BallControl>& guard : guards)
        if (BallControl* g = guard.get()) g->destroyGurad();
    Sound(SoundName::prop_shouwei);
    // The touched guard can outlive this call until its explosion ends; without its collider it
    // cannot trigger further hits meanwhile.
    if (touched)
        if (auto* trigger = touched->GetComponent<engine::Collider2D>()) trigger->setEnabled(false);
    GameHUDControl* hud = Hud();
    BonuseCenter* bonus = hud ? hud->currentBonuseCenter.get() : nullptr;
    // The camera is searched by name only when the HUD supplies no bonus centre.
    engine::GameObject* cam = bonus ? nullptr : engine::GameObject::Find("Main Camera");
    if (cam) bonus = cam->GetComponent<BonuseCenter>();
    if (bonus) bonus->prop_stop();
    if (hud) hud->showShouweiActivity();
}
