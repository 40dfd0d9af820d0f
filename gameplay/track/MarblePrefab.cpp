/*
 * Builds marble objects from a block of settings. Create returns a function that, on each call,
 * makes sure the art is registered, builds a new object with its sprite, control component and
 * trigger, then adds child sprites and hands them to the control component, which drives them
 * later. Children that must not turn with the marble are also given to the object's UprightArt.
 * The colour code and the two flags decide which parts a marble gets. SetChainTemplates uses the
 * same route for the four chain templates.
 */
#include "gameplay/track/MarblePrefab.h"

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "gameplay/core/LevelTemplates.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"
#include "gameplay/track/ScarabBallControl.h"
#include "platform/art/FrameAnimationArt.h"
#include "platform/art/UprightArt.h"

namespace {

// The offset is local to the parent, so a turning parent would carry the child round with it;
// callers pass the child to UprightArt where that must not happen. The sprite may be null, for a
// child that gets its picture later.
engine::SpriteRenderer* AddChildSprite(engine::GameObject* parent, const char* name, engine::SpritePtr sprite,
                                       int order, engine::Vec3 offset = {}) {
    engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
    child->transform()->setLocalPosition(offset);
    auto* sr = child->AddComponent<engine::SpriteRenderer>(std::move(sprite));
    sr->sortingOrder = order;
    return sr;
}

// Durations of the creatures' animations: the kiss bug idles and flies off; the scarab's walk is one stride pair,
// its speed set by the chain (ScarabBallControl).
constexpr float kKissIdleSeconds = 1.2f;
constexpr float kKissFlySeconds = 0.8f;
constexpr float kScarabStrideSeconds = 1.0f;

// One description each, shared by every marble (they are read only).
const std::shared_ptr<const engine::SkeletonData>& KissBugSkeleton() {
    // Built on the first call and kept for the rest of the run. Playback position lives in each
    // marble's own SkeletonAnimation, so marbles sharing this description can be at different
    // points of it.
    static const std::shared_ptr<const engine::SkeletonData> shared = [] {
        auto data = std::make_shared<engine::SkeletonData>();
        data->name = "qinwenchong";
        data->AddAnimation(MarbleArt::kKissIdle, kKissIdleSeconds);
        data->AddAnimation(MarbleArt::kKissFlyAway, kKissFlySeconds);
        return data;
    }();
    return shared;
}

const std::shared_ptr<const engine::SkeletonData>& ScarabSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> shared = [] {
        auto data = std::make_shared<engine::SkeletonData>();
        data->name = "scarab";
        data->AddAnimation(MarbleArt::kScarabWalk, kScarabStrideSeconds);
        return data;
    }();
    return shared;
}

// The kiss bug perched on a chain marble, hidden until the marble is given one.
engine::SkeletonAnimation* AddKissBug(engine::GameObject* marble, int order) {
    // With the default order of 300 the bug draws at 302, over the colour-blind symbol at 301. The
    // frame list must not be empty, because its first picture is taken without a check.
    engine::GameObject* bug = engine::GameObject::Create("kissBug", marble->transform());
    bug->AddComponent<engine::SpriteRenderer>(MarbleArt::KissBugFrames(MarbleArt::kKissIdle).front())->sortingOrder =
        order + 2;
    auto* anim = bug->AddComponent<engine::SkeletonAnimation>(KissBugSkeleton());
    anim->state.SetAnimation(0, MarbleArt::kKissIdle, true);
    auto* frames = bug->AddComponent<FrameAnimationArt>();
    // The clips go by the same name constants as the animations in KissBugSkeleton; a renamed
    // animation must change in both places.
    frames->SetClip(MarbleArt::kKissIdle, MarbleArt::KissBugFrames(MarbleArt::kKissIdle));
    frames->SetClip(MarbleArt::kKissFlyAway, MarbleArt::KissBugFrames(MarbleArt::kKissFlyAway));
    bug->SetActive(false);
    return anim;
}

}  // namespace

// One turn of a marble covers pi times its width and shows kFrames pictures, so the result is the
// share of a turn made in one interval, counted in frames. With 16 frames, a width of 0.72 and an
// interval of 0.1 this is 1.6 / 2.262, about 0.71, which agrees with the default of 0.7 in
// Settings.
float MarblePrefab::ConvertSpeedFor(float interval) {
    return interval * MarbleArt::kFrames / (engine::kPi * CurveCreator::kBallWidth);
}

// The settings are captured by value, so changing the caller's copy afterwards does not alter a
// template already made.
engine::Prefab MarblePrefab::Create(Settings s) {
    return [s](engine::Transform* parent) {
        MarbleArt::Register();
        engine::GameObject* go = engine::GameObject::Create(s.name, parent);
        bool ordinary = BallCode::IsOrdinary(s.colorIndex);

        // A copy of the shared list, because it is moved into the control component below.
        std::vector<engine::SpritePtr> frames = MarbleArt::Frames(s.colorIndex);
        // The flags are tested before the colour code, so an end marker or guard gets its own
        // picture whatever its code. A special code without frames ends with a null sprite, which
        // the caller must replace if the marble is to be seen.
        engine::SpritePtr own = s.isBallEnd                         ? engine::Sprites::Get(MarbleArt::kBallEndName)
                                : s.isGuardBall                     ? engine::Sprites::Get(MarbleArt::kGuardName)
                                : s.colorIndex == BallCode::kScarab ? engine::Sprites::Get(MarbleArt::kScarabName)
                                : frames.empty()                    ? nullptr
                                                                    : frames.front();
        auto* sr = go->AddComponent<engine::SpriteRenderer>(own);
        sr->sortingOrder = s.sortingOrder;

        const bool scarab = s.colorIndex == BallCode::kScarab;
        BallControl* ball = scarab ? go->AddComponent<ScarabBallControl>() : go->AddComponent<BallControl>();
        ball->colorIndex = s.colorIndex;
        ball->convertSpeed = s.convertSpeed;
        ball->isBallEnd = s.isBallEnd;
        ball->isGuardBall = s.isGuardBall;
        // This empties the local list, so the first frame has to be picked for the sprite before
        // this point.
        ball->SetOfS_Balls = std::move(frames);
        ball->spriteRenderer = sr;

        // Half a marble wide, so the furniture zones and the shots meet it where it is drawn.
        MarbleLayers::Apply();
        go->layer = MarbleLayers::ForName(s.name);
        auto* trigger = go->AddComponent<engine::CircleCollider2D>();
        trigger->radius = CurveCreator::kBallWidth / 2;
        trigger->isTrigger = true;

        // Shadow, gloss and symbol stay upright while the marble turns with the track: the light keeps its side.
        auto* upright = go->AddComponent<UprightArt>();
        // One order below the marble, 299 by default, so a marble's shadow falls behind marbles of
        // the same order.
        engine::SpriteRenderer* shadow = AddChildSprite(go, "shadow", engine::Sprites::Get(MarbleArt::kShadowName),
                                                        s.sortingOrder - 1, s.shadowOffset);
        upright->Keep(shadow->gameObject(), {s.shadowOffset.x, s.shadowOffset.y});
        if (!scarab) {
            engine::SpriteRenderer* gloss =
                AddChildSprite(go, "gloss", engine::Sprites::Get(MarbleArt::kGlossName), s.sortingOrder);
            upright->Keep(gloss->gameObject(), {}, sr);
        }
        if (ordinary) {
            ball->spriteRenderer_sa = AddChildSprite(go, "symbol", MarbleArt::Symbol(s.colorIndex), s.sortingOrder + 1);
            upright->Keep(ball->spriteRenderer_sa->gameObject());
        }
        // The name separates chain marbles from shots: a shot built under another name gets the
        // symbol but no kiss bug.
        if (ordinary && s.name == "ball") {
            ball->skeleton_special = AddKissBug(go, s.sortingOrder);
            upright->Keep(ball->skeleton_special->gameObject());
        }
        if (scarab) {
            auto* walk = go->AddComponent<engine::SkeletonAnimation>(ScarabSkeleton());
            walk->state.SetAnimation(0, MarbleArt::kScarabWalk, true);
            go->AddComponent<FrameAnimationArt>()->SetClip(MarbleArt::kScarabWalk, MarbleArt::ScarabFrames());
            // The cast holds because the same scarab flag chose ScarabBallControl when the
            // component was added.
            static_cast<ScarabBallControl*>(ball)->skeletonAnimation = walk;
        }
        // Every marble has this overlay, special codes included. It starts without a sprite and
        // draws at the kiss bug's order, above the symbol.
        engine::SpriteRenderer* overlay = AddChildSprite(go, "special", nullptr, s.sortingOrder + 2);
        upright->Keep(overlay->gameObject());
        overlay->setEnabled(false);  // shown once a covering is given
        ball->sprite_special = overlay;
        if (s.isBallEnd) ball->spriteRenderer_endBall = AddChildSprite(go, "endBall", nullptr, s.sortingOrder);
        return go;
    };
}

// Each special template starts as a copy of the ordinary settings, so all four keep the name
// "ball", and with it the chain layer, as well as the same order and roll speed.
void MarblePrefab::SetChainTemplates(LevelTemplates& hud) {
    Settings ordinary;
    hud.BaseBall = Create(ordinary);
    Settings end = ordinary;
    end.colorIndex = BallCode::kBallEnd;
    end.isBallEnd = true;
    hud.BallEnd = Create(end);
    Settings guard = ordinary;
    guard.colorIndex = BallCode::kGuard;
    guard.isGuardBall = true;
    hud.GuardBall = Create(guard);
    Settings scarab = ordinary;
    scarab.colorIndex = BallCode::kScarab;
    hud.ScarabBall = Create(scarab);
}
