// One chain of 200 marbles rolling on a long straight track: the chain's motion step with fast pushes and the
// overlap pass, per physics step. The chain is put back at the start when its head nears the hole.
#include <benchmark/benchmark.h>

#include <memory>

#include "Budget.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarblePrefab.h"

using namespace engine;

namespace {

constexpr int kMarbles = 200;
constexpr int kPoints = 3000;  // 200 marbles take 1440 points
constexpr float kInterval = 0.1f;

class ChainScene {
public:
    ChainScene() {
        engine_ = std::make_unique<Engine>();
        InstallStandardSystems(*engine_);
        GameHUDControl::ResetForTests();

        track_ = GameObject::Create("track")->AddComponent<CurveCreator>();
        for (int i = 0; i < kPoints; ++i) track_->SetOfPoints.push_back({kInterval * static_cast<float>(i), 0, 0});
        track_->interval = kInterval;
        GameObject::Create("Will Create");
        auto* cam = GameObject::Create("Main Camera");
        auto* bonus = cam->AddComponent<BonuseCenter>();

        GameObject* line;
        {
            Engine::BuildScope hold;
            line = GameObject::Create("MainStart");
            chain_ = line->AddComponent<MainStart>();
            GameObject* timeBall = GameObject::Create("TimeBall", line->transform());
            auto* carrier = timeBall->AddComponent<BallControl>();
            carrier->ccObject = track_;
            timeBall->SetActive(false);
            chain_->TimeBall = carrier;
            chain_->currBc = bonus;
            chain_->NumberOfBalls = 50;
            chain_->BaseSpeed = 0.1f;
            chain_->fastPushStartPer = 0.6f;  // the reset head starts inside the push zone
            chain_->fastPushEndPer = 0.75f;
            chain_->fastPushSpeed = 0.5f;
            chain_->finishProgress = 0.9f;
        }
        engine_->Wake(line);
        engine_->RunFrames(1);
        chain_->EndStopAllCoroutunes();
        chain_->reg_start = true;

        engine::Prefab marble = MarblePrefab::Create({});
        for (int i = 0; i < kMarbles; ++i) {
            auto* ball = engine_->Instantiate(marble)->GetComponent<BallControl>();
            ball->ccObject = track_;
            ball->msScript = chain_;
            ball->colorIndex = i % 4;
            chain_->GeneratedBalls.push_back(ball);
        }
        engine_->RunFrames(1);  // the marbles' Start
        Reset();
    }

    // The chain packed from the start, head first, every marble one width behind the one ahead.
    void Reset() {
        int c = 1500;
        float t = 0.5f;
        for (BallControl* ball : chain_->GeneratedBalls) {
            ball->c = c;
            ball->t = t;
            CurveCreator::OneWidthBehind(c, t, chain_->ConvertTo, kInterval, c, t);
        }
        chain_->IndexStop = -1;
        chain_->isSpeedUp = chain_->isSpeedUpStart = chain_->speed_start = false;
        chain_->BaseSpeed = chain_->saveBaseSpeed;
    }

    void PhysicsStep() {
        chain_->OnlineStep();
        chain_->GlobalNormalizeOfLine();
        if (chain_->GeneratedBalls.front()->c > kPoints - 200) Reset();
    }

private:
    std::unique_ptr<Engine> engine_;
    CurveCreator* track_ = nullptr;
    MainStart* chain_ = nullptr;
};

void BM_ChainStep(benchmark::State& state) {
    ChainScene scene;
    bench::BudgetTimer budget;
    for (auto _ : state) scene.PhysicsStep();
    budget.Report(state);
    state.SetLabel("200 marbles");
}
BENCHMARK(BM_ChainStep)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
