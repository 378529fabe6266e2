/*
 * Turns each wait into a routine started on the given component, which takes ownership of it. One
 * routine counts frames; the other yields a single prepared instruction and runs the action on its
 * next step. With a null component nothing is started and the action is dropped.
 */
#include "foundation/scene/Extensions.h"

#include <memory>

#include "engine/core/Routine.h"

namespace Extensions {
namespace {

class IWaitForFrames final : public engine::Routine {
 public:
  IWaitForFrames(int frames, std::function<void()> action) : remaining_(frames), action_(std::move(action)) {}
  engine::WaitInstruction Step() override {
    // For 2 frames the steps see 2, 1 and 0: two waits, then the action.
    const int n = remaining_--;
    if (n > 0) return engine::WaitInstruction::NextFrame();
    if (action_) action_();
    return engine::WaitInstruction::Finish();
  }

 private:
  int remaining_;
  // Kept by the routine because the starting call has normally returned before it runs; whatever
  // it captures by reference must live until then.
  std::function<void()> action_;
};

// Yields one instruction, then runs the action.
class IWaitThen final : public engine::Routine {
 public:
  IWaitThen(engine::WaitInstruction wait, std::function<void()> action)
      : wait_(std::move(wait)), action_(std::move(action)) {}
  engine::WaitInstruction Step() override {
    if (!waited_) {
      // Set before yielding, so the following step runs the action instead of waiting again.
      waited_ = true;
      return wait_;
    }
    if (action_) action_();
    return engine::WaitInstruction::Finish();
  }

 private:
  engine::WaitInstruction wait_;
  std::function<void()> action_;
  bool waited_ = false;
};

}  // namespace

void WaitForFrames(engine::Behaviour* c, int frames, std::function<void()> action) {
  if (c) c->StartRoutine(std::make_unique<IWaitForFrames>(frames, std::move(action)));
}

void WaitForNextFrame(engine::Behaviour* c, std::function<void()> action) {
  if (c) c->StartRoutine(std::make_unique<IWaitThen>(engine::WaitInstruction::NextFrame(), std::move(action)));
}

void WaitForEndOfFrame(engine::Behaviour* c, std::function<void()> action) {
  if (c) c->StartRoutine(std::make_unique<IWaitThen>(engine::WaitInstruction::EndOfFrame(), std::move(action)));
}

void Delay(engine::Behaviour* c, float delay, std::function<void()> action, bool realtime) {
  if (!c) return;
  auto wait = realtime ? engine::WaitInstruction::RealtimeSeconds(delay) : engine::WaitInstruction::Seconds(delay);
  c->StartRoutine(std::make_unique<IWaitThen>(std::move(wait), std::move(action)));
}

}  // namespace Extensions
