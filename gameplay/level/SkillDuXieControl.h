#pragma once
// The scorpion of the scorpion skill: walks back along its track from the end, one sample point per physics step,
// and destroys the marbles it meets (a covered marble loses a layer of each covering and stays), up to
// destroyCount of them; it stands still while the game is paused and dies when it walks off the track start.
#include "engine/core/Event.h"
#include "gameplay/track/BallControl.h"

namespace engine {
class AudioSource;
class Collider2D;
}  // namespace engine

class SkillDuXieControl : public BallControl {
public:
    // Marbles further than this many sample points from the scorpion are out of its reach.
    static constexpr int kReach = 20;

    int destroyCount = 14;
    float speed = -0.01f;
    int FromStartPos = 0;
    int movedd = 1;
    engine::AudioSource* _as = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDestroy() override;
    // Whether the scorpion takes this marble (the name rule holds outside boss levels only).
    bool Takes(const BallControl* ball, bool bossLevel) const;

private:
    engine::Event<BallControl*>::Id offTrackId_ = 0;
    engine::Handle<CurveCreator> offTrackSource_;
};
