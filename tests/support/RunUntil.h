#pragma once
// Frames until a condition holds, for tests that wait on play instead of counting frames by hand.
#include <functional>

#include "engine/core/Engine.h"

namespace engine::testing_support {

// Runs frames of `frame` each until done() holds, at most maxFrames of them (done is asked before each frame and
// after the last); whether it held.
inline bool RunUntil(Engine& eng, const std::function<bool()>& done, int maxFrames,
                     Ticks frame = kTicksPerSecond / 60) {
    for (int f = 0; f < maxFrames; ++f) {
        if (done()) return true;
        eng.RunFrames(1, frame);
    }
    return done();
}

}  // namespace engine::testing_support
