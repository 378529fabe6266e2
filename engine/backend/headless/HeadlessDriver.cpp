/*
 * Wraps an Engine around a ManualClock and moves both forward a frame at a time, the clock first
 * so that the frame sees the new time.
 */
#include "engine/backend/headless/HeadlessDriver.h"

namespace engine {

HeadlessDriver::HeadlessDriver(EngineOptions options) {
  auto clock = std::make_unique<ManualClock>();
  // The raw pointer is taken before the move, which hands ownership on through the options.
  clock_ = clock.get();
  options.clock = std::move(clock);
  options.headless = true;
  engine_ = std::make_unique<Engine>(std::move(options));
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::Step(double delta) {
  clock_->Advance(delta);
  engine_->Frame(delta);
}

void HeadlessDriver::Run(int frames, double delta) {
  for (int i = 0; i < frames && !engine_->quitRequested(); ++i) Step(delta);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames, double delta) {
  for (int i = 0; i < maxFrames; ++i) {
    Step(delta);
    if (done()) return true;
  }
  return false;
}

}  // namespace engine
