#pragma once
// Turns the autoplayer's gestures (a tap, a drag) into the pointer events a finger makes, spread over frames:
// press, moves, release, all in window pixels. One gesture at a time; the events come out frame by frame.
#include <deque>
#include <vector>

#include "engine/input/Input.h"

class PointerDriver {
public:
    // Press at p, hold for holdFrames frames, release at p.
    void Tap(engine::Vec2 p, int holdFrames = 2);
    // Press at from, move to `to` over the frames, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    // The next gesture starts this many frames after the previous one ends.
    void Pause(int frames) { pause_ += frames; }
    bool idle() const { return queue_.empty(); }
    void Clear() { queue_.clear(); }
    // Whether the next Step() lifts the pointer.
    bool ReleasesNextStep() const;
    // The gesture under way ends at `away` instead (its moves and its release): a press that landed on something
    // that appeared under it is let go elsewhere, so it clicks nothing.
    void MoveReleaseTo(engine::Vec2 away);

    // This frame's events (empty when idle or between steps of a gesture).
    std::vector<engine::InputEvent> Step();

private:
    struct Step_ {
        int wait;  // frames after the previous step
        engine::InputEvent event;
    };
    void Add(int wait, engine::InputEvent::Type type, engine::Vec2 p);
    std::deque<Step_> queue_;
    int pause_ = 0;
};
