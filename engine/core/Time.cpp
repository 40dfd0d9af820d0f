#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
Time::State g_time;
float Sec(Ticks t) { return static_cast<float>(TicksToSeconds(t)); }
}  // namespace

Time::State& Time::state() { return g_time; }
void Time::Reset() { g_time = State{}; }

float Time::deltaTime() { return g_time.inFixed ? Sec(g_time.fixedStep) : Sec(g_time.delta); }
float Time::unscaledDeltaTime() { return Sec(g_time.realDelta); }
float Time::fixedDeltaTime() { return Sec(g_time.fixedStep); }
float Time::time() { return g_time.inFixed ? Sec(g_time.fixedTime) : Sec(g_time.time); }
float Time::unscaledTime() { return Sec(g_time.unscaledTime); }
float Time::fixedTime() { return Sec(g_time.fixedTime); }
float Time::timeScale() { return g_time.timeScale; }
std::int64_t Time::frameCount() { return g_time.frameCount; }
bool Time::inFixedTimeStep() { return g_time.inFixed; }
void Time::setTimeScale(float s) { g_time.timeScale = std::max(0.0f, s); }
void Time::setFixedDeltaTime(float s) { g_time.fixedStep = std::max<Ticks>(1, SecondsToTicks(s)); }
Ticks Time::timeTicks() { return g_time.inFixed ? g_time.fixedTime : g_time.time; }
Ticks Time::fixedTimeTicks() { return g_time.fixedTime; }
Ticks Time::unscaledTimeTicks() { return g_time.unscaledTime; }
Ticks Time::fixedStepTicks() { return g_time.fixedStep; }
Ticks Time::deltaTicks() { return g_time.inFixed ? g_time.fixedStep : g_time.delta; }

}  // namespace engine
