/*
 * Moves a scorpion along the track by sample index and turns trigger contacts into marble
 * removals. Start takes its place from the track and subscribes to the track's report of marbles
 * that leave it; FixedUpdate advances and rotates it; OnTriggerEnter2D asks Takes about a marble
 * and spends one of destroyCount on it. ccObject has to be set before Start, since the start
 * position and the subscription come from it.
 */
#include "gameplay/level/SkillDuXieControl.h"

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

void SkillDuXieControl::Start() {
    BallControl::Start();
    MusicControl* music = MusicControl::Instance();
    if (music) music->playSound(SoundName::sfx_xieziChuxian);
    CurveCreator* track = ccObject.get();
    if (track) {
        // The walk begins one sample short of the last: 100 points have indexes 0 to 99, so it
        // starts at 98.
        FromStartPos = static_cast<int>(track->SetOfPoints.size()) - 2;
        c = FromStartPos;
        t = 0;
        transform()->setPosition(track->PositionAt(c, t));
        // The handler holds a handle, so a report that comes after this object is gone finds null.
        // The track is remembered as well, so that OnDestroy unsubscribes from the one used here.
        engine::Handle<SkillDuXieControl> self = this;
        offTrackSource_ = track;
        offTrackId_ = track->onBackOffTrack.Add([self](BallControl* ball) {
            SkillDuXieControl* me = self.get();
            if (me && ball == me) engine::GameObject::Destroy(me->gameObject());
        });
    }
    if (music) _as = music->playSoundLoop(MusicControl::clipFor(SoundName::sfx_xieziMove), 1);
}

void SkillDuXieControl::OnDestroy() {
    if (CurveCreator* track = offTrackSource_.get()) track->onBackOffTrack.Remove(offTrackId_);
    offTrackId_ = 0;
    if (_as) _as->Stop();
    _as = nullptr;
    BallControl::OnDestroy();
}

void SkillDuXieControl::FixedUpdate() {
    if (LevelState::isGamePause) {
        if (_as) _as->Pause();
        return;
    }
    // Picks the walking loop up again on the first step after a pause.
    if (_as && !_as->isPlaying()) _as->Play();
    CurveCreator* track = ccObject.get();
    if (!track) return;
    const engine::Vec3 next = track->GetNewVector(this, FromStartPos, false, speed, 0);
    if (next == CurveCreator::kOffTrack) return;  // off the start: destroyed by the track's report
    const engine::Vec3 ahead = track->GetNewVector(nullptr, c, true, kLookAhead * speed, t);
    float angle = 0;
    engine::Transform* tr = transform();
    // Without a usable point ahead the scorpion still moves and keeps its last rotation.
    if (ahead != CurveCreator::kOffTrack && FacingAngle(next, ahead, angle))
        tr->setPositionAndEulerAngles(next, {0, 0, angle});
    else
        tr->setPosition(next);
    FromStartPos -= movedd;
    if (auto* mesh = skeleton_special_mesh.get(); mesh && spriteRenderer)
        mesh->sortingOrder = spriteRenderer->sortingOrder + 2;
}

bool SkillDuXieControl::Takes(const BallControl* ball, bool bossLevel) const {
    if (!ball || ball == this || !ball->ItsBall || ball->colorIndex < 0) return false;
    const MainStart* chain = ball->msScript.get();
    if (!chain || chain->GeneratedBalls.empty()) return false;
    // The reach counts sample indexes, not distance: with c at 60, a marble at 80 is taken and one
    // at 81 is not.
    if (std::abs(ball->c - c) > kReach) return false;
    if (bossLevel) return true;
    const std::string& name = ball->gameObject()->name;
    return name == kNameBall || name == kNameBallUpOff || name == kNameBallUnderOff;
}

void SkillDuXieControl::OnTriggerEnter2D(engine::Collider2D* other) {
    // Contacts that still arrive after the last removal is spent do nothing.
    if (!other || destroyCount <= 0) return;
    auto* ball = other->gameObject()->GetComponent<BallControl>();
    if (!Takes(ball, GameHUDControl::Boss() != nullptr)) return;
    MainStart* chain = ball->msScript.get();
    destroyCount -= 1;
    GameHUDControl* hud = GameHUDControl::instance.get();
    // Scored before the marble goes, because its colour and position are read here.
    if (ControlOfPl* shooter = chain->GetOnce.get(); shooter && hud)
        shooter->AddScoreGlobal(hud->Score_OneBall, MainStart::ScoreColour(ball->colorIndex),
                                ball->transform()->position(), false);
    // A covered marble costs one of destroyCount too, although it stays.
    if (ball->iceConutLv > 0 || ball->cirrusConutLv > 0 || ball->kissCountLv > 0) {
        ball->peelCoverings();
    } else {
        if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::destroy_ball);
        if (hud) hud->CreateDestroyBall(ball);
        chain->Forget(ball);
        ball->msScript = nullptr;
        // Counted after Forget, so the stop search sees the shortened chain: 5 marbles left search
        // from index 3, and fewer than 2 leave no stop index.
        const int count = static_cast<int>(chain->GeneratedBalls.size());
        chain->IndexStop = count >= 2 ? chain->FindStopIndex(count - 2, 1, 0.01f, false) : -1;
        engine::GameObject::Destroy(ball->gameObject());
    }
    if (destroyCount <= 0) engine::GameObject::Destroy(gameObject());
    chain->collectionBug();
}
