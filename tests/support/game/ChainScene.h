#pragma once
// The pieces of a chain test: a straight track and a chain controller on it, built as the game scene builds them
// (a hidden TimeBall naming the track, the shooter and bonus engine wired), held until the caller wakes it.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"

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

}  // namespace game_test
