#pragma once
// How the autoplayer chooses a shot, as a decent casual player would: it follows the line from the cannon to each
// marble it could aim at, finds the marble the shot would meet first, and values the insertion there: a run of
// three or more that vanishes, more when the gap it leaves closes into further matches, a little for making a pair,
// and all of it more urgent near the hole. It swaps when the next marble has a clearly better shot.
#include <vector>

#include "app/autoplay/FieldView.h"

struct CannonGeometry {
    bool rail = false;                      // the cannon slides and fires straight along its aim (which does not turn)
    engine::Vec2 centre;                    // where the cannon is drawn
    engine::Vec2 railAim{0, 1};             // rail: the direction it fires in
    float railMin = -1e9f, railMax = 1e9f;  // rail: how far it has been seen to slide
};

struct ShotPlan {
    enum class Kind { None, Fire, Swap };
    Kind kind = Kind::None;
    engine::Vec2 aim;     // world point to aim at (fixed cannon) or to slide under (rail)
    float value = 0;      // of the best shot with the loaded marble
    float valueNext = 0;  // of the best shot with the next marble
    int hitIndex = -1;    // chain marble the shot meets first
};

class AimPolicy {
public:
    float swapMargin = 1.5f;  // the next marble must be this much better to swap

    // marbles: the chain as it will be when the shot flies (positions already led).
    ShotPlan Decide(const FieldView& view, const std::vector<SeenMarble>& marbles, const CannonGeometry& cannon,
                    bool maySwap) const;

    // A chain's colours from head to tail; the insertion of colour c beside marble i is valued by what vanishes.
    struct Outcome {
        int removed = 0;
        int closings = 0;  // further matches made by the gap closing
        int runAfter = 1;  // length of the run the shot joins
    };
    static Outcome Insert(std::vector<int> colours, int at, int colour);
    // The first marble a shot from origin along dir meets (within radius of its line), -1 for none.
    static int FirstHit(engine::Vec2 origin, engine::Vec2 dir, const std::vector<SeenMarble>& marbles, float radius);
    // Touching marbles, each group from head to tail (by sorting order: older marbles are nearer the hole).
    static std::vector<std::vector<int>> Segments(const std::vector<SeenMarble>& marbles, float touch);

private:
    float ValueOf(const FieldView& view, const std::vector<SeenMarble>& marbles,
                  const std::vector<std::vector<int>>& segments, int hit, int colour, float width) const;
    ShotPlan Best(const FieldView& view, const std::vector<SeenMarble>& marbles, const CannonGeometry& cannon,
                  int colour) const;
};
