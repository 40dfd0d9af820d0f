#include "engine/device/FrameScheduler.h"

#include <cmath>

namespace engine {

FrameScheduler::FrameScheduler(double fps) { SetRate(fps); }

void FrameScheduler::SetRate(double fps) {
    fps_ = std::isfinite(fps) && fps > 0 ? fps : 0;
    started_ = false;
}

double FrameScheduler::Next(double now) {
    if (fps_ <= 0) return now;
    const double period = 1.0 / fps_;
    if (!started_) {
        started_ = true;
        origin_ = now, slot_ = 0;
    }
    ++slot_;
    // Each slot from the origin, not from the one before: no rounding adds up over a long run.
    double next = origin_ + static_cast<double>(slot_) * period;
    if (now - next > period) {
        ++restarts_;
        origin_ = now, slot_ = 0;
        next = now;
    }
    return next;
}

}  // namespace engine
