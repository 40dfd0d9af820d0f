/*
 * Runs the boss as a cycle driven by callbacks: bossActivation starts a move, the end of the move
 * starts the fire animation, and the end of that animation launches the bullet and schedules the
 * next move. Hits cut into the cycle by restarting the move, and the last one goes to die, which
 * stops the cycle and lets the death animation's end call explode. The shooter is found in Awake
 * and told of the boss there; it later starts the cycle and receives the win.
 */
#include "gameplay/shooter/BossControl.h"

#include <cstddef>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "gameplay/shooter/BossBulletControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallControl.h"
#include "platform/audio/SoundCenter.h"

namespace {

// The boss's own clips (generated with the other sounds), on a channel of the scene's sound center.
enum class Sound { Fire, Hit, Death };
constexpr int kSoundChannel = 6;

void PlaySound(Sound which) {
    // The names stand in the order of the Sound enum, whose value is the index.
    static const char* const kNames[] = {"boss_fire", "boss_hit", "boss_die"};
    if (const SoundCenter* sc = SoundCenter::Find())
        sc->playOneShot(kSoundChannel, engine::AudioClips::Named(kNames[static_cast<std::size_t>(which)]));
}

}  // namespace

void BossControl::Awake() {
    if (engine::GameObject* cam = engine::GameObject::Find("Main Camera")) cop = cam->GetComponent<ControlOfPl>();
    if (ControlOfPl* shooter = cop.get())
        shooter->boss = this;
    else
        engine::Log::Warning("BossControl: no shooter on \"Main Camera\"; the boss cannot win the level");
    // The full bar is whatever hp holds now, so hp has to be set before Awake.
    hpMax = static_cast<float>(hp);
}

void BossControl::Start() {
    gameObject()->name = "boss";
    if (engine::Image* bar = i_hp.get()) bar->fillAmount = 1;
    if (ControlOfPl* shooter = cop.get())
        if (shooter->Player)
            player = shooter->Player->transform()->parent() ? shooter->Player->transform()->parent()->gameObject()
                                                            : shooter->Player.get();
    if (engine::SkeletonAnimation* anim = skeletonAnimation.get())
        completeId_ = anim->state.Complete.Add([this](engine::TrackEntry* e) { onComplete(e); });
}

void BossControl::OnDestroy() {
    // The listener and the tween's completion both hold a bare this, so both are dropped before
    // the boss is gone.
    if (engine::SkeletonAnimation* anim = skeletonAnimation.get()) anim->state.Complete.Remove(completeId_);
    move_.Kill();
}

void BossControl::bossActivation() {
    if (isActivation) return;
    isActivation = true;
    bossMove();
}

void BossControl::bossMove() {
    // An earlier move is ended first, or two tweens would pull x to different places.
    move_.Kill();
    engine::Tweens::Kill(transform());
    const float from = left ? left->transform()->position().x : transform()->position().x;
    const float to = right ? right->transform()->position().x : transform()->position().x;
    const float x = engine::Random::Range(from, to);
    // The upper bound is excluded, so a move takes 3 or 4 seconds whatever its distance, and the
    // boss's pace varies with it.
    const int seconds = engine::Random::Range(kMinSeconds, kMaxSeconds);
    move_ = engine::DoMoveX(transform(), x, static_cast<float>(seconds)).OnComplete([this] { bossAttack(); });
    // A move that begins while the chain is held waits with it.
    if (paused_) move_.Pause();
}

void BossControl::bossAttack() {
    play(kFire, false);
    if (engine::SkeletonAnimation* anim = skeletonAnimation.get()) anim->state.AddAnimation(0, kIdle, true, 0);
}

void BossControl::pause() {
    paused_ = true;
    move_.Pause();
}

void BossControl::resame() {
    paused_ = false;
    move_.Play();
}

void BossControl::onComplete(engine::TrackEntry* entry) {
    if (!entry) return;
    const std::string& name = entry->animationName();
    // A fire animation that ends after the last hit shoots nothing. The pending move is cancelled
    // before a new one is scheduled, so that one timer at most is waiting.
    if (name == kFire && hp > 0) {
        fireBullet();
        cancelScheduledMove();
        scheduled_ = StartCoroutine(moveLater(static_cast<float>(engine::Random::Range(kMinSeconds, kMaxSeconds))));
    } else if (name == kDeath) {
        explode();
    }
}

void BossControl::explode() {
    if (eff_boom)
        if (engine::GameObject* boom = engine::Engine::get().Instantiate(eff_boom)) {
            boom->transform()->setPosition(transform()->position());
            boom->transform()->setEulerAngles({0, 0, 0});
            boom->SetActive(true);
        }
    gameObject()->SetActive(false);
}

engine::Coroutine BossControl::moveLater(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before the move starts, so a later cancel does not reach for this finishing
    // coroutine.
    scheduled_ = {};
    bossMove();
}

void BossControl::cancelScheduledMove() {
    if (scheduled_) StopCoroutine(scheduled_);
    scheduled_ = {};
}

engine::GameObject* BossControl::fireBullet() {
    engine::GameObject* place = bulletPlace.get();
    if (!bullet || !place) return nullptr;
    engine::GameObject* shot = engine::Engine::get().Instantiate(bullet);
    if (!shot) return nullptr;
    const engine::Vec3 at = place->transform()->position();
    shot->transform()->setPosition({at.x, at.y, kBulletZ});
    shot->transform()->setEulerAngles(place->transform()->eulerAngles());
    shot->SetActive(true);
    // Without a cannon the direction stays zero and the bullet hangs at the muzzle.
    engine::Vec3 direction{};
    if (engine::GameObject* cannon = player.get()) direction = cannon->transform()->position() - at;
    // The aim is taken once, in the plane of the field; a cannon that moves afterwards can avoid
    // the bullet.
    direction.z = 0;
    if (auto* flight = shot->GetComponent<BossBulletControl>()) flight->setFire(direction, cop.get());
    PlaySound(Sound::Fire);
    return shot;
}

void BossControl::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || hp <= 0 || other->gameObject()->name != BallControl::kNameThrowBall) return;
    engine::GameObject* shotObject = other->gameObject();
    auto* shot = shotObject->GetComponent<ThrowBall>();
    if (shot) shot->createEffDestroy();
    // A lightning shot survives the contact and goes on; other shots are used up by it.
    const bool lightning = shot && shot->This_BombBall && shot->isShandian;
    if (!lightning) engine::GameObject::Destroy(shotObject);
    hp -= 1;
    count += 1;
    // With 5 hit points, hits 2 and 4 make the boss move off. Cancelling the timer keeps it from
    // starting another move in the middle of this one.
    if (count > 1) {
        count = 0;
        cancelScheduledMove();
        bossMove();
    }
    // After the first of 5 hits the bar stands at 4 / 5 = 0.8.
    if (engine::Image* bar = i_hp.get()) bar->fillAmount = hpMax > 0 ? static_cast<float>(hp) / hpMax : 0;
    if (hp > 0) {
        PlaySound(Sound::Hit);
        return;
    }
    die();
}

void BossControl::die() {
    if (ControlOfPl* shooter = cop.get()) shooter->bossWin();
    move_.Kill();
    engine::Tweens::Kill(transform());
    // A move scheduled before the last hit would carry the dying boss off.
    cancelScheduledMove();
    play(kDeath, false);
    PlaySound(Sound::Death);
    // With no skeleton there is no animation end to call explode, so it is called at once.
    if (!skeletonAnimation) explode();
}

void BossControl::play(const char* animation, bool loop) {
    if (engine::SkeletonAnimation* anim = skeletonAnimation.get()) anim->state.SetAnimation(0, animation, loop);
}
