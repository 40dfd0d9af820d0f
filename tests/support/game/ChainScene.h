#pragma once
// The pieces of a chain test: a straight track and a chain controller on it, built as the game scene builds them
// (a hidden TimeBall naming the track, the shooter and bonus engine wired), held until the caller wakes it.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/ShotPrefab.h"

namespace game_test {

// points sample points every interval along +x from the origin.
inline CurveCreator* StraightTrack(int points, float interval) {
    auto* track = engine::GameObject::Create("track")->AddComponent<CurveCreator>();
    for (int i = 0; i < points; ++i) track->SetOfPoints.push_back({interval * static_cast<float>(i), 0, 0});
    track->interval = interval;
    return track;
}

// The chain's object, not yet woken; configure runs before its creation step. The shooter owns only this chain.
inline MainStart* HeldChain(CurveCreator* track, ControlOfPl* shooter, BonuseCenter* bonus,
                            const std::function<void(MainStart&)>& configure = {}) {
    engine::Engine::BuildScope hold;
    engine::GameObject* line = engine::GameObject::Create("MainStart");
    auto* chain = line->AddComponent<MainStart>();
    engine::GameObject* timeBall = engine::GameObject::Create("TimeBall", line->transform());
    auto* carrier = timeBall->AddComponent<BallControl>();
    carrier->ccObject = track;
    carrier->msScript = chain;
    timeBall->SetActive(false);
    chain->TimeBall = carrier;
    chain->GetOnce = shooter;
    chain->currBc = bonus;
    if (configure) configure(*chain);
    shooter->SetOfLines = {chain};
    return chain;
}

// The scene of the chain benchmarks: the HUD carrying the game's marble and shot templates, a straight track, the
// "Will Create" parent of the marbles, the shooter and bonus engine on the camera, and a four-colour chain with no
// marbles of its own, created and with its start run stopped, so that the caller lays out the marbles.
struct HeldChainScene {
    GameHUDControl* hud = nullptr;
    CurveCreator* track = nullptr;
    engine::GameObject* willCreate = nullptr;
    ControlOfPl* shooter = nullptr;
    MainStart* chain = nullptr;
};

inline HeldChainScene MakeHeldChainScene(engine::Engine& engine, int points, float interval) {
    HeldChainScene s;
    s.hud = GameHUDControl::AddTo(engine::GameObject::Create("GameHUD"));
    MarblePrefab::SetChainTemplates(*s.hud);
    ShotPrefab::SetShotTemplates(*s.hud);
    s.track = StraightTrack(points, interval);
    s.willCreate = engine::GameObject::Create("Will Create");
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    s.shooter = cam->AddComponent<ControlOfPl>();
    auto* bonus = cam->AddComponent<BonuseCenter>();
    s.shooter->currentBc = bonus;
    s.chain = HeldChain(s.track, s.shooter, bonus, [](MainStart& ms) {
        ms.NumberOfBalls = 0;
        ms.SetOfColorNum = {0, 1, 2, 3};
    });
    engine.Wake(s.chain->gameObject());
    engine.RunFrames(1);
    s.chain->EndStopAllCoroutunes();
    s.chain->reg_start = true;
    return s;
}

// One of the game's marbles of colour, added at the chain's tail under "Will Create" (placed by the caller).
inline BallControl* AddMarble(engine::Engine& engine, const HeldChainScene& s, const engine::Prefab& marble,
                              int colour) {
    auto* ball = engine.Instantiate(marble, s.willCreate->transform())->GetComponent<BallControl>();
    ball->ccObject = s.track;
    ball->msScript = s.chain;
    ball->colorIndex = colour;
    ball->SetOfS_Balls = MarbleArt::Frames(colour);
    s.chain->GeneratedBalls.push_back(ball);
    return ball;
}

}  // namespace game_test
