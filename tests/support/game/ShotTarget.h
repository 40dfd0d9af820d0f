#pragma once
// What a simple test player aims at: a marble of the loaded colour beside another of it (so the shot makes three),
// else any of that colour; null when the colour is not on the chain.
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"

namespace game_test {

inline BallControl* ShotTarget(const MainStart& chain, int colour) {
    BallControl* any = nullptr;
    const auto& balls = chain.GeneratedBalls;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        BallControl* b = balls[i];
        if (!b->ItsBall || b->colorIndex != colour || b->gameObject()->name != BallControl::kNameBall) continue;
        if (i + 1 < balls.size() && balls[i + 1]->colorIndex == colour) return b;
        if (!any) any = b;
    }
    return any;
}

}  // namespace game_test
