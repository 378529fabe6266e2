/*
 * Advances the frame's clock values and serves them to game code from the current engine context.
 * Totals build up as doubles and are narrowed to float on reading, which limits rounding drift in
 * long runs.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

void TimeState::Advance(double unscaledDelta) {
  // The test is negated because comparisons with NaN are false. The frame still counts, with a
  // delta of 0.
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;  // NaN or a clock that went back
  ++frameCount;
  unscaledDeltaTime = static_cast<float>(unscaledDelta);
  unscaledTime += unscaledDelta;
  // With a delta of 0.02 and a scale of 0.5, unscaledTime grows by 0.02 and time by 0.01.
  const double scaled = unscaledDelta * static_cast<double>(timeScale);
  deltaTime = static_cast<float>(scaled);
  time += scaled;
}

namespace {
TimeState& State() { return Engine::Get().timeState(); }
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::timeScale() { return State().timeScale; }
// Negative and NaN scales become 0. The current deltaTime stays as it is until the next Advance.
void Time::SetTimeScale(float scale) { State().timeScale = scale >= 0 ? scale : 0; }
int Time::frameCount() { return static_cast<int>(State().frameCount); }
float Time::timeSinceLevelLoad() { return static_cast<float>(State().time - State().levelLoadTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Get().RealtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() { return Engine::Get().RealtimeSinceStartup(); }

}  // namespace engine
