#include "gameplay/level/BuffYingHuoChongControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

void BuffYingHuoChongControl::setTarget(BallControl* ball) { target = ball; }

void BuffYingHuoChongControl::FixedUpdate() {
    BallControl* ball = target.get();
    if (!ball) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::Transform* t = transform();
    const engine::Vec3 here = t->position();
    const engine::Vec3 there = ball->transform()->position();
    const engine::Vec3 d = there - here;
    const float dist = d.length();
    if (dist >= kArriveDistance) {
        const float step = speed * engine::Time::deltaTime();
        t->setPosition(step >= dist ? there : here + d * (step / dist));
        return;
    }
    arrive(ball);
}

void BuffYingHuoChongControl::arrive(BallControl* ball) {
    GameHUDControl* hud = GameHUDControl::instance.get();
    MainStart* chain = ball->msScript.get();
    ControlOfPl* shooter = chain ? chain->GetOnce.get() : nullptr;
    if (shooter && hud)
        shooter->AddScoreGlobal(hud->Score_Bonuse, MainStart::ScoreColour(ball->colorIndex), transform()->position(),
                                false);
    if (chain && LevelState::gamePlayMode == 1) chain->collectionBug();
    if (shooter) shooter->SearchAvCollors();
    if (ball->iceConutLv > 0 || ball->cirrusConutLv > 0 || ball->kissCountLv > 0) {
        ball->peelCoverings();
    } else {
        if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::destroy_ball);
        if (hud) hud->CreateDestroyBall(ball);
        if (chain) chain->Forget(ball);
        ball->msScript = nullptr;
        engine::GameObject::Destroy(ball->gameObject());
    }
    if (chain) {
        const int count = static_cast<int>(chain->GeneratedBalls.size());
        chain->IndexStop = count >= 2 ? chain->FindStopIndex(count - 2, 1, 0.01f, false) : -1;
        chain->moveBackAll();
    }
    engine::GameObject::Destroy(gameObject());
}
