#pragma once
// When the main loop starts its next frame: on a fixed grid of slots (origin + k / fps), so the time a sleep
// oversleeps or a frame overruns is made up by the next slot instead of adding up (a loop that sleeps a period
// from each frame's start runs at 59.8). A frame more than a whole period behind its slot starts the grid again
// from now: the frames lost are not made up in a burst.
#include <cstdint>

namespace engine {

class FrameScheduler {
public:
    explicit FrameScheduler(double fps = 60);
    // fps <= 0: no schedule, every frame starts at once. The grid starts again at the next call of Next.
    void SetRate(double fps);
    double rate() const { return fps_; }
    // Called when a frame's work is done at time now (seconds on any steady clock): when the next frame starts
    // (now or earlier when it is due already).
    double Next(double now);
    // Times the grid was started again because a frame was too late.
    int restarts() const { return restarts_; }

private:
    double fps_ = 60;
    double origin_ = 0;
    std::int64_t slot_ = 0;
    bool started_ = false;
    int restarts_ = 0;
};

}  // namespace engine
