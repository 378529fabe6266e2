#pragma once
// A headless engine on a manual clock with a fixed seed and in-memory
// preferences, plus a capture of every log line and a finger to press
// interface objects with.

#include <memory>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Debug.h"

namespace engine {
class GameObject;
}

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::Engine& engine() { return driver_->engine(); }
  engine::HeadlessDriver& driver() { return *driver_; }
  void Step(double delta = engine::HeadlessDriver::kDefaultDelta) { driver_->Step(delta); }
  void Run(int frames, double delta = engine::HeadlessDriver::kDefaultDelta) { driver_->Run(frames, delta); }
  // A finger press and release over the centre of the object's rectangle,
  // one frame each.
  void Tap(engine::GameObject* object);

  engine::LogCapture log;

 private:
  std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace testsupport
