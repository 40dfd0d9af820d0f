#pragma once
// A hide zone: a tunnel hides chain marbles from matching and shots from insertion while they are inside; with
// DestroyThen_In it is a sink at the screen edge that removes whatever marble enters. With both tracks set it is a
// crossing instead: marbles of the lower track are passed by shots and those of the upper track draw on top.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BallControl;
class CurveCreator;

class HideCollision : public engine::Component {
public:
    bool DestroyThen_In = false;
    engine::Handle<CurveCreator> UnderLine;
    engine::Handle<CurveCreator> AboveLine;

    bool isCrossing() const { return UnderLine && AboveLine; }

    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void hideStay(BallControl* ball);
    void crossingStay(BallControl* ball);
    void crossingExit(BallControl* ball);
    // Raised marbles of the upper track, lowered again on leaving (and only those).
    std::vector<engine::Handle<BallControl>> raised_;
};
