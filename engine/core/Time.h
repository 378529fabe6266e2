#pragma once
// Frame time, scaled and unscaled, and the clock behind real time. The clock
// is injectable: headless runs and tests drive a manual one.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds, from any fixed origin
};

class SteadyClock final : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

// The engine's time for the current frame. Owned by the engine context.
struct TimeState {
  std::uint64_t frameCount = 0;
  double time = 0;           // scaled seconds since start, at this frame
  double unscaledTime = 0;   // unscaled seconds since start, at this frame
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double levelLoadTime = 0;  // `time` when the last scene was loaded

  void Advance(double unscaledDelta);
};

// Read access for game code; the values of the current engine context.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float timeScale();
  // A scale of 0 stops scaled time; unscaled time and real time go on.
  static void SetTimeScale(float scale);
  static int frameCount();
  static float timeSinceLevelLoad();
  // Seconds since the engine started, read from the clock at this moment.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
};

}  // namespace engine
