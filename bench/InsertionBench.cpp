// A scripted level: one chain of 200 marbles in runs of two rolling on a long straight track, and a shot every
// 0.5 s (25 physics steps) that touches the middle of the chain beside a run of its colour. Each iteration is one
// engine frame of exactly one physics step: the chain's motion, the shot's contact, its twelve-step insertion, the
// match it makes and any gap closing and chain reaction that follow. The trigger search is left out (the marbles'
// triggers are off and the contact is handed to the shot directly): the physics benchmarks measure it. The chain is
// laid out again (untimed) once the matches have taken it below 150 marbles or its head nears the hole.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Budget.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/ShotPrefab.h"
#include "support/game/ChainScene.h"

using namespace engine;

namespace {

constexpr int kMarbles = 200;
constexpr int kRefillBelow = 150;
constexpr int kPoints = 3000;
constexpr float kInterval = 0.1f;
constexpr int kStepsPerShot = 25;

class ShotLevel {
public:
    ShotLevel() : rng_(5) {
        engine_ = std::make_unique<Engine>();
        InstallStandardSystems(*engine_);
        GameHUDControl::ResetForTests();
        BonuseCenter::ResetForTests();

        scene_ = game_test::MakeHeldChainScene(*engine_, kPoints, kInterval);
        hud_ = scene_.hud;
        track_ = scene_.track;
        shooter_ = scene_.shooter;
        chain_ = scene_.chain;
        willCreate_ = scene_.willCreate;
        marble_ = MarblePrefab::Create({});
        Refill();
    }

    // The chain laid out again from the track's first third: runs of two, neighbouring runs of different colours.
    void Refill() {
        for (BallControl* b : chain_->GeneratedBalls) GameObject::Destroy(b->gameObject());
        chain_->GeneratedBalls.clear();
        engine_->RunFrames(1);
        int c = 1500;
        float t = 0.5f;
        int colour = -1;
        for (int i = 0; i < kMarbles; ++i) {
            if (i % 2 == 0) {
                int next = rng_.Range(0, 3);
                colour = next >= colour ? next + 1 : next;
            }
            BallControl* ball = game_test::AddMarble(*engine_, scene_, marble_, colour);
            ball->c = c;
            ball->t = t;
            ball->transform()->setPosition(track_->PositionAt(c, t));
            if (auto* trigger = ball->GetComponent<CircleCollider2D>()) trigger->setEnabled(false);
            CurveCreator::OneWidthBehind(c, t, chain_->ConvertTo, kInterval, c, t);
        }
        chain_->IndexStop = -1;
        chain_->mode_IndexStop = -1;
        chain_->BaseSpeed = chain_->saveBaseSpeed = 0.05f;
        engine_->RunFrames(1);
    }

    bool NeedsRefill() const {
        const auto& balls = chain_->GeneratedBalls;
        return static_cast<int>(balls.size()) < kRefillBelow || balls.front()->c > kPoints - 200;
    }

    // A shot beside the first marble of a run near the middle, behind it, in the run's colour; it touches that
    // marble in the next step, once it has started.
    void Shoot() {
        const auto& balls = chain_->GeneratedBalls;
        int k = static_cast<int>(balls.size()) / 2;
        while (k + 1 < static_cast<int>(balls.size()) && balls[k]->colorIndex != balls[k + 1]->colorIndex) ++k;
        if (k + 1 >= static_cast<int>(balls.size())) return;
        const Vec3 at = balls[k]->transform()->position();
        GameObject* go = engine_->Instantiate(hud_->ThrowBall, willCreate_->transform());
        auto* ball = go->GetComponent<BallControl>();
        ball->colorIndex = balls[k]->colorIndex;
        ball->SetOfS_Balls = MarbleArt::Frames(ball->colorIndex);
        go->layer = MarbleLayers::ThrowBall();
        go->transform()->setPosition({at.x - 0.2f, at.y + 0.55f, 0});
        if (auto* trigger = go->GetComponent<CircleCollider2D>()) trigger->setEnabled(false);
        auto* shot = go->GetComponent<ThrowBall>();
        shot->ballSpeed = 0;
        shot->setEnabled(true);
        shot_ = shot;
        target_ = balls[k]->GetComponent<CircleCollider2D>();
    }

    void PhysicsStep() {
        if (ThrowBall* shot = shot_.get(); shot && shot->started() && target_) {
            shot->OnTriggerEnter2D(target_.get());
            shot_ = nullptr;
        }
        chain_->OnlineStep();
        engine_->Frame(Time::fixedStepTicks());
    }

    int step = 0;

private:
    std::unique_ptr<Engine> engine_;
    RandomGenerator rng_;
    game_test::HeldChainScene scene_;
    GameHUDControl* hud_ = nullptr;
    CurveCreator* track_ = nullptr;
    ControlOfPl* shooter_ = nullptr;
    MainStart* chain_ = nullptr;
    GameObject* willCreate_ = nullptr;
    Prefab marble_;
    Handle<ThrowBall> shot_;
    Handle<CircleCollider2D> target_;
};

void BM_InsertionStep(benchmark::State& state) {
    ShotLevel level;
    bench::BudgetTimer budget;
    for (auto _ : state) {
        if (level.step % kStepsPerShot == 0) {
            if (level.NeedsRefill()) {
                state.PauseTiming();
                budget.Pause();
                level.Refill();
                budget.Resume();
                state.ResumeTiming();
            }
            level.Shoot();
        }
        level.PhysicsStep();
        ++level.step;
    }
    budget.Report(state);
    state.SetLabel("200 marbles, a shot every 0.5 s");
}
BENCHMARK(BM_InsertionStep)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
