#pragma once
// Runs the engine without a window on a manual clock: every frame is stepped
// with a given delta, so a run is the same every time.

#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class HeadlessDriver {
 public:
  static constexpr double kDefaultDelta = 1.0 / 60.0;

  explicit HeadlessDriver(EngineOptions options = {});
  ~HeadlessDriver();

  Engine& engine() { return *engine_; }
  ManualClock& clock() { return *clock_; }

  // Advances the clock by `delta` and runs one frame.
  void Step(double delta = kDefaultDelta);
  void Run(int frames, double delta = kDefaultDelta);
  // Steps until `done` holds (checked after each frame) or `maxFrames` ran;
  // true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, double delta = kDefaultDelta);

 private:
  ManualClock* clock_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine
