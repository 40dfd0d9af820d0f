/*
 * Handles the score-buff target from its appearance to its payout. Start begins a lifetime that
 * ends in one of two ways: the time runs out, or OnTriggerEnter2D sees a thrown marble and hands
 * over to boom, which pays after a short delay. Both ways call restartCycle once, and the hit flag
 * together with stopping the lifetime keeps them from both happening.
 */
#include "gameplay/level/ScoreBuffBallControl.h"

#include <string>

#include "data/FrameworkInit.h"
#include "data/TaskProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

void ScoreBuffBallControl::setData(BonuseCenter* bonus) { bc = bonus; }

int ScoreBuffBallControl::Value() {
    const int v = FrameworkInit::GetRemoteConfigInt("score_buff_ball_value");
    // Both ends are allowed, so 0 is a valid value that pays nothing; -1 or 1000001 logs a warning
    // and gives 500.
    if (v >= 0 && v <= 1000000) return v;
    engine::Log::Warning("ScoreBuffBallControl: score_buff_ball_value " + std::to_string(v) + " out of range, " +
                         std::to_string(kDefaultValue) + " used");
    return kDefaultValue;
}

void ScoreBuffBallControl::Start() {
    sc = GetComponent<engine::Collider2D>();
    lifetime_ = StartCoroutine(lifetime());
}

void ScoreBuffBallControl::restartCycle() {
    if (BonuseCenter* bonus = bc.get()) bonus->startAwaitForScoreBonuse();
}

engine::Coroutine ScoreBuffBallControl::lifetime() {
    co_await engine::WaitForSeconds(static_cast<float>(BonuseCenter::ScoreBuffSeconds(false)));
    restartCycle();
    engine::GameObject::Destroy(gameObject());
}

void ScoreBuffBallControl::OnTriggerEnter2D(engine::Collider2D* other) {
    // Chain marbles and other colliders are told apart by object name. The flag turns away a
    // second shot while boom is still playing.
    if (hit || !other || other->gameObject()->name != BallControl::kNameThrowBall) return;
    hit = true;
    if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::sfx_collectScore);
    TaskProgress::Raise("7", 1);
    if (engine::Collider2D* trigger = sc.get()) trigger->setEnabled(false);
    GameHUDControl* hud = GameHUDControl::instance.get();
    if (hud)
        if (auto* shot = other->gameObject()->GetComponent<BallControl>()) hud->CreateDestroyBall(shot);
    // Without this the timeout could destroy the target before boom has paid, and would restart
    // the cycle a second time.
    StopCoroutine(lifetime_);
    restartCycle();
    engine::GameObject::Destroy(other->gameObject());
    StartCoroutine(boom());
}

engine::Coroutine ScoreBuffBallControl::boom() {
    if (engine::Transform* boomChild = transform()->Find("boom")) boomChild->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(kBoomSeconds);
    GameHUDControl* hud = GameHUDControl::instance.get();
    BonuseCenter* bonus = bc.get();
    // The shooter is looked up on the bonus object, so no points are paid once that object or the
    // HUD is gone.
    ControlOfPl* shooter = bonus ? bonus->GetComponent<ControlOfPl>() : nullptr;
    if (shooter && hud) shooter->AddScoreGlobal(Value(), engine::Color{1, 0.6f, 0, 1}, transform()->position(), true);
    engine::GameObject::Destroy(gameObject());
}
