/*
 * Keeps a queue of input events, each with its wait in frames after the one before it. Tap and
 * Drag fill the queue, and Step, called once per frame, drains what is due.
 */
#include "app/autoplay/PointerDriver.h"

#include <algorithm>

void PointerDriver::Add(int wait, engine::InputEvent::Type type, engine::Vec2 p) {
    // A pending pause is spent on the next gesture's first event only.
    queue_.push_back({wait + pause_, {type, p, 0, engine::Key::Unknown}});
    pause_ = 0;
}

void PointerDriver::Tap(engine::Vec2 p, int holdFrames) {
    Add(0, engine::InputEvent::Type::PointerMove, p);
    Add(0, engine::InputEvent::Type::PointerDown, p);
    Add(std::max(1, holdFrames), engine::InputEvent::Type::PointerUp, p);
}

void PointerDriver::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    frames = std::max(2, frames);
    Add(0, engine::InputEvent::Type::PointerMove, from);
    Add(0, engine::InputEvent::Type::PointerDown, from);
    // One move per frame: from x 0 to 100 in 4 frames gives 25, 50, 75, 100.
    for (int f = 1; f <= frames; ++f)
        Add(1, engine::InputEvent::Type::PointerMove, engine::Vec2::lerp(from, to, static_cast<float>(f) / frames));
    Add(1, engine::InputEvent::Type::PointerUp, to);
}

std::vector<engine::InputEvent> PointerDriver::Step() {
    std::vector<engine::InputEvent> out;
    if (!queue_.empty() && queue_.front().wait > 0) {
        // A wait of 1 drops to 0 and is delivered in this same call.
        --queue_.front().wait;
        if (queue_.front().wait > 0) return out;
    }
    // Events with no wait follow at once, so a tap's move and press share a frame.
    while (!queue_.empty() && queue_.front().wait <= 0) {
        out.push_back(queue_.front().event);
        queue_.pop_front();
    }
    return out;
}

bool PointerDriver::ReleasesNextStep() const {
    if (queue_.empty() || queue_.front().wait > 1) return false;
    // The front event may still wait 1, as Step lowers it before delivering.
    for (std::size_t i = 0; i < queue_.size() && (i == 0 || queue_[i].wait <= 0); ++i)
        if (queue_[i].event.type == engine::InputEvent::Type::PointerUp) return true;
    return false;
}

void PointerDriver::MoveReleaseTo(engine::Vec2 away) {
    for (Step_& s : queue_) {
        s.event.position = away;
        if (s.event.type == engine::InputEvent::Type::PointerUp) break;
    }
}
