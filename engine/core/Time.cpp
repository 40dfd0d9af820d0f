/*
 * Answers time queries from the single State; time() and deltaTime() give the physics step's
 * values while inFixed is set and the frame's otherwise. Values stay in whole ticks and become
 * float seconds on return, so the tick getters keep detail that a large float time loses.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
float Sec(Ticks t) { return static_cast<float>(TicksToSeconds(t)); }
}  // namespace

void Time::Reset() { state_ = State{}; }

float Time::deltaTime() { return state_.inFixed ? Sec(state_.fixedStep) : Sec(state_.delta); }
float Time::unscaledDeltaTime() { return Sec(state_.realDelta); }
float Time::fixedDeltaTime() { return Sec(state_.fixedStep); }
float Time::time() { return state_.inFixed ? Sec(state_.fixedTime) : Sec(state_.time); }
float Time::unscaledTime() { return Sec(state_.unscaledTime); }
float Time::fixedTime() { return Sec(state_.fixedTime); }
float Time::timeScale() { return state_.timeScale; }
std::int64_t Time::frameCount() { return state_.frameCount; }
bool Time::inFixedTimeStep() { return state_.inFixed; }
// std::max returns its first argument when s is NaN, so that also becomes 0.
void Time::setTimeScale(float s) { state_.timeScale = std::max(0.0f, s); }
// At least one tick, so the step stays positive: 0.02 becomes 14400 ticks, 0 becomes 1.
void Time::setFixedDeltaTime(float s) { state_.fixedStep = std::max<Ticks>(1, SecondsToTicks(s)); }
Ticks Time::timeTicks() { return state_.inFixed ? state_.fixedTime : state_.time; }
Ticks Time::fixedTimeTicks() { return state_.fixedTime; }
Ticks Time::unscaledTimeTicks() { return state_.unscaledTime; }
Ticks Time::fixedStepTicks() { return state_.fixedStep; }
Ticks Time::deltaTicks() { return state_.inFixed ? state_.fixedStep : state_.delta; }

}  // namespace engine
