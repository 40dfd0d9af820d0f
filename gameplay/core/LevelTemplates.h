#pragma once
// The templates the chains and the cannon copy, set by the game scene (the marble, shot and effect prefabs and the
// covering pictures): below the chains, the cannon and the level controller, which holds them as a base.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"

struct LevelTemplates {
    engine::Prefab ThrowBall;
    engine::Prefab BaseBall;
    engine::Prefab BallEnd;
    engine::Prefab ScarabBall;
    engine::Prefab GuardBall;
    engine::Prefab DestroyBall;
    engine::Prefab ps_start;  // start sweep effect
    engine::Prefab ps_end;    // danger sweep effect
    // Special shot marbles.
    engine::Prefab MultiBall;
    engine::Prefab ChuanTouBall;
    engine::Prefab BombBall;
    engine::Prefab DestroySameBall;
    engine::Prefab DyeBall;
    engine::Prefab ShandianBall;
    engine::Prefab SuperBombBall;
    engine::Prefab DuxieBall;
    engine::Prefab ScoreBall;
    engine::Prefab DestroySpecialBall;
    // Effects and floating texts.
    engine::Prefab eff_collider;
    engine::Prefab eff_ice;
    engine::Prefab eff_cirrus;
    engine::Prefab eff_combo;
    engine::Prefab scoresText;
    engine::Prefab buffText;
    engine::Prefab coinView;
    // Covering layers: entry k - 1 is the overlay for k layers left.
    std::vector<engine::SpritePtr> spx_iceBall;
    std::vector<engine::SpritePtr> spx_cirrusBall;
};
