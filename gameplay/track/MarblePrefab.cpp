#include "gameplay/track/MarblePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"

namespace {

engine::SpriteRenderer* AddChildSprite(engine::GameObject* parent, const char* name, engine::SpritePtr sprite,
                                       int order, engine::Vec3 offset = {}) {
    engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
    child->transform()->setLocalPosition(offset);
    auto* sr = child->AddComponent<engine::SpriteRenderer>(std::move(sprite));
    sr->sortingOrder = order;
    return sr;
}

}  // namespace

float MarblePrefab::ConvertSpeedFor(float interval) {
    return interval * MarbleArt::kFrames / (engine::kPi * CurveCreator::kBallWidth);
}

engine::Prefab MarblePrefab::Create(Settings s) {
    return [s](engine::Transform* parent) {
        MarbleArt::RegisterPlaceholders();
        engine::GameObject* go = engine::GameObject::Create(s.name, parent);
        bool ordinary = BallCode::IsOrdinary(s.colorIndex);

        std::vector<engine::SpritePtr> frames = MarbleArt::Frames(s.colorIndex);
        engine::SpritePtr own = s.isBallEnd     ? engine::Sprites::Get(MarbleArt::kBallEndName)
                                : s.isGuardBall ? engine::Sprites::Get(MarbleArt::kGuardName)
                                : s.colorIndex == BallCode::kScarab ? engine::Sprites::Get(MarbleArt::kScarabName)
                                : frames.empty() ? nullptr
                                                 : frames.front();
        auto* sr = go->AddComponent<engine::SpriteRenderer>(own);
        sr->sortingOrder = s.sortingOrder;

        auto* ball = go->AddComponent<BallControl>();
        ball->colorIndex = s.colorIndex;
        ball->convertSpeed = s.convertSpeed;
        ball->isBallEnd = s.isBallEnd;
        ball->isGuardBall = s.isGuardBall;
        ball->SetOfS_Balls = std::move(frames);
        ball->spriteRenderer = sr;

        // Half a marble wide, so the furniture zones and the shots meet it where it is drawn.
        MarbleLayers::Apply();
        go->layer = MarbleLayers::ForName(s.name);
        auto* trigger = go->AddComponent<engine::CircleCollider2D>();
        trigger->radius = CurveCreator::kBallWidth / 2;
        trigger->isTrigger = true;

        AddChildSprite(go, "shadow", engine::Sprites::Get(MarbleArt::kShadowName), s.sortingOrder - 1,
                       s.shadowOffset);
        if (ordinary) ball->spriteRenderer_sa = AddChildSprite(go, "symbol", MarbleArt::Symbol(s.colorIndex),
                                                               s.sortingOrder + 1);
        engine::SpriteRenderer* overlay = AddChildSprite(go, "special", nullptr, s.sortingOrder + 2);
        overlay->setEnabled(false);  // shown once a covering is given
        ball->sprite_special = overlay;
        if (s.isBallEnd)
            ball->spriteRenderer_endBall = AddChildSprite(go, "endBall", nullptr, s.sortingOrder);
        return go;
    };
}

void MarblePrefab::SetChainTemplates(GameHUDControl& hud) {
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
