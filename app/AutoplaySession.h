#pragma once
// Runs the autoplayer (or a recording) inside the executable's frame loop. One run: the level or endless stage on
// the command line, played until its result panel is read, then one JSON line. A replay: the recorded seed, level,
// time steps and pointer events, fed back frame by frame, and the result read from the panel the same way. A soak:
// levels A-B one after another in this process; after each a rest scene holds nothing of a level, and the live
// objects counted there must be the same after every level.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/autoplay/AutoPlaySettings.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/RunRecording.h"
#include "app/autoplay/RunReport.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DrawSnapshot.h"

class AutoplaySession {
public:
    // The bot's settings from the command line (--seed, --aim-noise, --reaction, --revive).
    static AutoPlaySettings Settings(const CommandLine& cl, std::uint64_t seed);

    // Autoplay: level (or endless stage) and seed of the run; soak: the first level.
    AutoplaySession(const CommandLine& cl, std::uint64_t seed);
    // Replay of a loaded recording.
    explicit AutoplaySession(RunRecording recording);

    int level() const { return level_; }
    bool endless() const { return endless_; }

    // Before a frame: the events to deliver; a replay also sets the frame's time step.
    std::vector<engine::InputEvent> BeforeFrame(engine::Ticks& dt);
    // After it: reads what was drawn.
    void AfterFrame();
    bool done() const { return done_; }
    // Prints the JSON line(s), writes the recording; the exit status.
    int Finish(std::FILE* out);

    // The level (or endless stage, from 1) set up as the level map and the endless screen do, then loaded.
    // False (nothing loaded) for a level the tables do not have.
    static bool SelectLevel(int level, bool endless);
    static bool LoadLevel(int level, bool endless);

private:
    void StartRun();
    void EndRun(const std::string& result, int score, int stars);
    void SoakStep();

    AutoPlaySettings settings_;
    std::unique_ptr<AutoPlayer> bot_;
    std::optional<RunRecording> replay_;
    std::size_t replayFrame_ = 0;
    RunRecording recording_;
    std::string recordPath_;
    double maxSeconds_ = 900;
    int level_ = 1, lastLevel_ = 1;
    bool endless_ = false;
    bool soak_ = false;

    engine::Ticks runTicks_ = 0;
    engine::Ticks lastDt_ = 0;
    bool lookNow_ = false;  // the frame under way is read when it is over
    std::vector<engine::InputEvent> pending_;
    engine::DrawSnapshot drawn_;  // the frame just drawn, refilled every frame
    std::chrono::steady_clock::time_point runStart_;
    std::vector<RunReport> reports_;
    bool done_ = false;

    // Soak: frames left in the rest scene, and the counts taken there.
    int restFrames_ = -1;
    std::vector<engine::LiveObjects> live_;
    int missingLevel_ = 0;  // a soak level the tables do not have: the soak ends there as an error
};
