#pragma once
// The track editor's rolling chain: marbles of a chosen number of colours enter at each track's start one marble
// width apart, roll along its samples at a chosen speed and drop into the hole, over and over while it rolls. It
// reads the tracks through CurveCreator::PositionAt, the same look-up the chains of a level use.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CurveCreator;

class EditorChain : public engine::Component {
public:
    static constexpr int kMarblesPerRun = 36;

    std::vector<engine::Handle<CurveCreator>> tracks;
    int colours = 4;     // 1 .. BallColor's ordinary colours
    float speed = 1.5f;  // world units a second
    bool rolling = false;

    // Starts a new run on every track (marbles in flight go).
    void Restart();
    void Stop();
    int MarblesOnTrack() const { return static_cast<int>(marbles_.size()); }

    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    struct Marble {
        engine::Handle<engine::GameObject> go;
        int track = 0;
        float distance = 0;
    };
    std::vector<Marble> marbles_;
    std::vector<int> spawned_;  // per track, this run
};
