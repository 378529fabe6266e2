#include "framework/uikit/QuickTimer.h"

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/math/Mathf.h"

namespace TarsinExtra {
namespace {

// A queue of waits and actions: actions run as soon as they are reached,
// waits are handed to the engine one at a time.
class TimerRoutine final : public engine::Routine {
 public:
  struct Item {
    std::optional<engine::WaitInstruction> wait;
    int frames = 0;  // a wait of this many frames, counted down in place
    std::function<void()> action;
  };

  void AddWait(QuickTimer::WaitType type, float amount) {
    using Type = QuickTimer::WaitType;
    using engine::WaitInstruction;
    switch (type) {
      case Type::EndOfFrame: items_.push_back({WaitInstruction::EndOfFrame(), 0, {}}); break;
      case Type::FixedStep:
      case Type::NextFrame: items_.push_back({std::nullopt, 1, {}}); break;
      case Type::NextFrames:
        items_.push_back({std::nullopt, amount > 0 ? engine::Mathf::SaturatingToInt(std::ceil(amount)) : 0, {}});
        break;
      case Type::Seconds: items_.push_back({WaitInstruction::Seconds(amount), 0, {}}); break;
      case Type::SecondsRealtime: items_.push_back({WaitInstruction::RealtimeSeconds(amount), 0, {}}); break;
    }
  }
  void AddAction(std::function<void()> action) { items_.push_back({std::nullopt, 0, std::move(action)}); }

  engine::WaitInstruction Step() override {
    while (!items_.empty()) {
      Item& front = items_.front();
      if (front.frames > 0) {
        --front.frames;
        return engine::WaitInstruction::NextFrame();
      }
      Item item = std::move(front);
      items_.pop_front();
      if (item.wait) return *item.wait;
      if (item.action) item.action();
    }
    return engine::WaitInstruction::Finish();
  }

 private:
  std::deque<Item> items_;
};

}  // namespace

void QuickTimer::OnEnable() {
  if (blocked) return;
  auto run = std::make_unique<TimerRoutine>();
  run->AddWait(delayType, delay);
  run->AddAction([this] { onStart.Invoke(); });
  run->AddWait(timerType, time);
  run->AddAction([this] {
    // Runs overlap when the component alone is switched off and on again
    // (its routines live on); only the first of them may complete.
    if (playOnce) {
      if (blocked) return;
      blocked = true;
    }
    onComplete.Invoke();
  });
  StartRoutine(std::move(run));
}

}  // namespace TarsinExtra
