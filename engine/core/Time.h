#pragma once
// Game time in integer ticks. One tick is 1/720000 s, so 1/30, 1/50, 1/60, 1/120, 1/144 s and whole milliseconds are
// exact and time never drifts.
#include <cstdint>

namespace engine {

using Ticks = std::int64_t;
constexpr Ticks kTicksPerSecond = 720000;

constexpr Ticks SecondsToTicks(double s) {
    double t = s * static_cast<double>(kTicksPerSecond);
    return static_cast<Ticks>(t >= 0 ? t + 0.5 : t - 0.5);
}
constexpr double TicksToSeconds(Ticks t) { return static_cast<double>(t) / static_cast<double>(kTicksPerSecond); }

class Time {
public:
    // Read by gameplay code (same meaning as in common engines).
    static float deltaTime();          // scaled frame time; the physics step inside physics
    static float unscaledDeltaTime();  // unclamped real frame time, unscaled
    static float fixedDeltaTime();     // physics step in seconds
    static float time();               // scaled game time of this frame; of the current step inside physics
    static float unscaledTime();
    static float fixedTime();
    static float timeScale();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    static void setTimeScale(float s);       // clamped to >= 0
    static void setFixedDeltaTime(float s);  // a layout may set another step

    // Exact values for the engine and tests.
    static Ticks timeTicks();
    static Ticks fixedTimeTicks();
    static Ticks unscaledTimeTicks();
    static Ticks fixedStepTicks();
    static Ticks deltaTicks();

    // Maximum frame time (clamped so a hitch cannot carry a fast shot through the chain).
    static constexpr Ticks kMaxFrameTicks = kTicksPerSecond / 30;
    static constexpr int kMaxStepsPerFrame = 5;

    // Driven by the Engine only.
    struct State {
        Ticks time = 0, fixedTime = 0, unscaledTime = 0;
        Ticks delta = 0, unscaledDelta = 0, realDelta = 0;
        Ticks fixedStep = SecondsToTicks(0.02);
        float timeScale = 1.0f;
        std::int64_t frameCount = 0;
        bool inFixed = false;
        double scaledRemainder = 0;  // sub-tick rest of scaling, carried so slow motion is exact over time
    };
    // Inline: every transform change asks whether it happens in a physics step.
    static State& state() { return state_; }
    static void Reset();

private:
    static State state_;
};

inline Time::State Time::state_{};

}  // namespace engine
