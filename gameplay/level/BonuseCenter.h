#pragma once
// The bonus engine of a level: the chains read whether a bonus back-move runs and the cannon reads (and clears) the
// special shots armed for its next load. The bonuses and their tokens are not built (docs/status.md).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BallControl;

class BonuseCenter : public engine::Component {
public:
    // A bonus is moving the chains backwards.
    bool Back_move = false;
    // Special shots armed for the next loaded marble.
    bool Bomb_ball = false;
    bool Shandian_ball = false;
    bool SuperBomb_ball = false;
    bool Destroy_color = false;
    bool Buff_5_Multi = false;
    bool Buff_6_Destroy = false;
    bool Dye_ball = false;
    bool Chuantou_ball = false;
    // Not 0: the cannon makes no marble.
    int of_destroyBall = 0;
    // Chain 1's speed noted when a speed effect ends; a finished gap closing resumes at it when not 0.
    float SaveSpeed = 0;
    // A guard stop is running.
    bool isGuardStop = false;
    // The chain marble carrying the bonus token (none: no tokens are placed).
    engine::Handle<BallControl> CurrentBall;
    // A shot marble is being inserted into a chain.
    static bool isGoInline;
    static void ResetForTests();

    // The level has bonuses and a score-buff marble; decided before the first frame. The tutorial, a player who
    // has cleared no level and a recording (the framework's second video-show switch) play without them.
    bool bonusesOn = false;
    static bool BonusesRun(int levelIndex, int levelProgress, bool videoShowMode2);
    void Start() override;

    // Combo rewards: arm the special shot and reload the cannon with it; nothing when it is armed already.
    void combo2_bombBall() { arm(Bomb_ball); }
    void combo3_cloudBall() { arm(Dye_ball); }
    void combo4_destroyColorBall() { arm(Destroy_color); }
    // The full energy meter arms the super bomb.
    void energySuperBomb() { arm(SuperBomb_ball); }
    // The guard stop: sets the flag (nothing holds the chains for it).
    void prop_stop() { isGuardStop = true; }
    // Every chain of the shooter on this object closes its gaps (after a bomb shot).
    void moveBackAll();
    // The token's look by marble colour: no token, nothing changes.
    void setBuffColor(int) {}

private:
    void arm(bool& flag);
};
