#pragma once
// The score-buff marble: floats beside the track as a target for a few seconds. A shot through it pays
// "score_buff_ball_value" points (no energy) after its "boom"; either way its end restarts the bonus engine's
// score-buff cycle.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

class BonuseCenter;
namespace engine {
class Collider2D;
}

class ScoreBuffBallControl : public engine::Component {
public:
    // How long "boom" plays before the points are added.
    static constexpr float kBoomSeconds = 0.5f;
    static constexpr int kDefaultValue = 500;

    engine::Handle<BonuseCenter> bc;
    engine::Handle<engine::Collider2D> sc;
    bool hit = false;

    void setData(BonuseCenter* bonus);
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The points a hit pays (the remote value, range-checked).
    static int Value();

private:
    engine::Coroutine lifetime();
    engine::Coroutine boom();
    void restartCycle();
    engine::CoroutineHandle lifetime_;
};
