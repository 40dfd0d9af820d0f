#pragma once
// The boss of a boss level: it patrols between its marks above the field, fires a bullet at the cannon after every
// move, dodges after every second hit and dies when its hit points run out, which wins the level. The shooter
// wakes it once every chain has finished its start run; the level controller's chain pause holds its patrol.
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class ControlOfPl;
namespace engine {
class Collider2D;
class GameObject;
class Image;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

class BossControl : public engine::Component {
public:
    float hpMax = 0;
    int hp = 5;
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    engine::Handle<engine::GameObject> left, right;
    bool isActivation = false;
    // The bullet, copied at the place of bulletPlace (the muzzle, a child of the boss).
    engine::Prefab bullet;
    engine::Handle<engine::GameObject> bulletPlace;
    engine::Handle<engine::GameObject> player;
    engine::Handle<ControlOfPl> cop;
    engine::Prefab eff_boom;
    engine::Handle<engine::Image> i_hp;
    int count = 0;

    static constexpr const char* kIdle = "daiji";
    static constexpr const char* kFire = "fashe";
    static constexpr const char* kDeath = "siwang";
    static constexpr float kBulletZ = -8;
    // Moves and waits last a whole number of seconds in [kMinSeconds, kMaxSeconds).
    static constexpr int kMinSeconds = 3;
    static constexpr int kMaxSeconds = 5;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // Starts the boss once.
    void bossActivation();
    void bossMove();
    void bossAttack();
    // The chain pause: holds and releases the patrol tween (animations, timers and bullets go on).
    void pause();
    void resame();
    bool paused() const { return paused_; }
    // A patrol move is under way (and not held).
    bool moving() const { return move_.IsPlaying(); }
    bool dying() const { return hp <= 0; }
    // A copy of the bullet at the muzzle, flying at the cannon.
    engine::GameObject* fireBullet();

private:
    void onComplete(engine::TrackEntry* entry);
    void cancelScheduledMove();
    engine::Coroutine moveLater(float seconds);
    void die();
    void explode();
    void play(const char* animation, bool loop);
    engine::TweenHandle move_;
    engine::CoroutineHandle scheduled_;
    engine::Event<engine::TrackEntry*>::Id completeId_ = 0;
    bool paused_ = false;
};
