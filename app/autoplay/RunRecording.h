#pragma once
// A run as it was played: the seed, the level or endless stage, the window size, and every frame's time step
// with the pointer and key events delivered before it. Replaying it through the same build reproduces the run exactly.
// Stored as text: a header, then one line per frame with events and one per stretch of alike quiet frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

class RunRecording {
public:
    std::uint64_t seed = 0;
    int level = 1;
    bool endless = false;
    int width = 1280, height = 720;
    int shots = 0;

    struct Frame {
        engine::Ticks dt = 0;
        std::vector<engine::InputEvent> events;
    };
    std::vector<Frame> frames;

    void Add(engine::Ticks dt, const std::vector<engine::InputEvent>& events) { frames.push_back({dt, events}); }

    std::string ToText() const;
    // Nullopt with a message naming the line on anything malformed.
    static std::optional<RunRecording> FromText(const std::string& text, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
    static std::optional<RunRecording> Load(const std::string& path, std::string& error);
};
