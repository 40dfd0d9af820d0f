#pragma once
// A shot test: a straight track along +x, a level controller with the chain and shot templates, the shooter and
// bonus engine on "Main Camera", and one chain whose own timed sequences are stopped, so the test lays the marbles
// and places the shot; the shot's own sequences and the match code's run on the engine's physics steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/GameBean.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/ShotPrefab.h"
#include "support/game/ChainScene.h"
#include "support/game/GameTestFixture.h"

namespace game_test {

class ShotScene : public GameTestFixture {
protected:
    static constexpr int kPoints = 400;
    static constexpr float kInterval = 0.1f;
    static constexpr float kWidth = 0.72f;
    // The head's track distance: half a spacing past a point, so the point behind it and its centre differ.
    static constexpr float kHead = 30.05f;

    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        engine::Random::InitState(7);
        GameBean::skill_select_index = -1;  // no skill: the skill table is not loaded here
        hud = GameHUDControl::AddTo(engine::GameObject::Create("GameHUD"));
        MarblePrefab::SetChainTemplates(*hud);
        ShotPrefab::SetShotTemplates(*hud);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        shooter = cam->AddComponent<ControlOfPl>();
        bonus = cam->AddComponent<BonuseCenter>();
        shooter->currentBc = bonus;
        willCreate = engine::GameObject::Create("Will Create");
        chain = AddChain(0);
        shooter->SetOfLines = {chain};
    }

    // A started chain on a fresh track at height y, emptied and held still.
    MainStart* AddChain(float y) {
        CurveCreator* track = StraightTrack(kPoints, kInterval);
        for (auto& p : track->SetOfPoints) p.y = y;
        MainStart* line = HeldChain(track, shooter, bonus, [](MainStart& ms) {
            ms.NumberOfBalls = 0;
            ms.SetOfColorNum = {0, 1, 2, 3};
        });
        eng->Wake(line->gameObject());
        eng->RunFrames(1);
        line->EndStopAllCoroutunes();
        for (BallControl* b : line->GeneratedBalls) engine::GameObject::Destroy(b->gameObject());
        line->GeneratedBalls.clear();
        line->BaseSpeed = line->saveBaseSpeed = 0;
        return line;
    }

    BallControl* Make(MainStart* line, int color, float s) {
        MarblePrefab::Settings settings;
        settings.colorIndex = color;
        auto* ball =
            eng->Instantiate(MarblePrefab::Create(settings), willCreate->transform())->GetComponent<BallControl>();
        ball->ccObject = line->track();
        ball->msScript = line;
        const float points = s / kInterval + 1e-4f;
        ball->c = static_cast<int>(std::floor(points));
        ball->t = points - static_cast<float>(ball->c);
        ball->transform()->setPosition(line->track()->PositionAt(ball->c, ball->t));
        return ball;
    }
    // Head first, touching, the head at kHead.
    std::vector<BallControl*> Lay(const std::vector<int>& colours, MainStart* line = nullptr) {
        line = line ? line : chain;
        for (std::size_t i = 0; i < colours.size(); ++i)
            line->GeneratedBalls.push_back(Make(line, colours[i], kHead - kWidth * static_cast<float>(i)));
        return line->GeneratedBalls;
    }
    void Clear() {
        for (auto& line : shooter->SetOfLines) {
            for (BallControl* b : line->GeneratedBalls) engine::GameObject::Destroy(b->gameObject());
            line->GeneratedBalls.clear();
            line->mode_IndexStop = -1;
        }
        GameHUDControl::guardList.clear();
        shooter->Score = 0;
        eng->RunFrames(1);
    }

    // A fired shot of the template at p, its up axis turned by degrees; speed 0 keeps it where it is put.
    ThrowBall* Fire(const engine::Prefab& prefab, int color, engine::Vec3 p, float speed = 0, float degrees = 0) {
        engine::GameObject* go = eng->Instantiate(prefab, willCreate->transform());
        auto* ball = go->GetComponent<BallControl>();
        if (BallCode::IsOrdinary(color)) {
            ball->colorIndex = color;
            ball->SetOfS_Balls = MarbleArt::Frames(color);
        }
        go->layer = MarbleLayers::ThrowBall();
        go->transform()->setPosition(p);
        go->transform()->setEulerAngles({0, 0, degrees});
        auto* shot = go->GetComponent<ThrowBall>();
        shot->ballSpeed = speed;
        shot->setEnabled(true);
        return shot;
    }
    // A point on chain's line at track distance s, lifted by y.
    engine::Vec3 At(float s, float y = 0) const { return {s, chain->track()->SetOfPoints[0].y + y, 0}; }

    std::vector<int> Colours(const MainStart* line = nullptr) const {
        line = line ? line : chain;
        std::vector<int> out;
        for (const BallControl* b : line->GeneratedBalls) out.push_back(b->colorIndex);
        return out;
    }
    float S(int i) const {
        const BallControl* b = chain->GeneratedBalls[static_cast<std::size_t>(i)];
        return kInterval * (static_cast<float>(b->c) + b->t);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(engine::Time::fixedStepTicks());
    }

    GameHUDControl* hud = nullptr;
    ControlOfPl* shooter = nullptr;
    BonuseCenter* bonus = nullptr;
    MainStart* chain = nullptr;
    engine::GameObject* willCreate = nullptr;
};

}  // namespace game_test
