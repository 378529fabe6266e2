/*
 * Covers the screen, runs work behind the cover and uncovers it, all as a chain of stages inside
 * one routine. Transition only builds the list of stages; StagedRoutine makes each one when the
 * one before has finished, so the work is not even created until the cover is complete. Awake
 * keeps a single instance and leaves it switched off until a transition needs it.
 */
#include "framework/uikit/TransitionOverlay.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "foundation/logging/SuperLog.h"

namespace TarsinExtra {
namespace {

void LogGame(std::string_view text, const engine::Object* context) {
  SuperLog::Log(text, context, "GAME", engine::Color::red);
}

// Runs stages one after another; a stage is made when its turn comes, so
// each sees the state the stages before it left.
class StagedRoutine final : public engine::Routine {
 public:
  using Stage = std::function<std::unique_ptr<engine::Routine>()>;

  explicit StagedRoutine(std::vector<Stage> stages) : stages_(std::move(stages)) {}

  // Passes on the current stage's waits. When a stage finishes, the loop moves to the next within
  // the same step, so instant stages add no frame between their neighbours.
  engine::WaitInstruction Step() override {
    while (true) {
      if (!current_) {
        if (next_ >= stages_.size()) return engine::WaitInstruction::Finish();
        current_ = stages_[next_++]();
        // A null routine means the stage is already done; next_ has moved on, so the loop takes
        // the following one.
        if (!current_) continue;
      }
      engine::WaitInstruction wait = current_->Step();
      if (wait.kind() != engine::WaitInstruction::Kind::Finish) return wait;
      current_.reset();
    }
  }

 private:
  std::vector<Stage> stages_;
  std::size_t next_ = 0;
  std::unique_ptr<engine::Routine> current_;
};

// An action, run as a stage of no length.
StagedRoutine::Stage Act(std::function<void()> action) {
  return [action = std::move(action)]() -> std::unique_ptr<engine::Routine> {
    action();
    return nullptr;
  };
}

StagedRoutine::Stage Pause(float seconds, bool realtime) {
  return [seconds, realtime]() -> std::unique_ptr<engine::Routine> {
    if (seconds <= 0) return nullptr;
    bool waited = false;
    // The first step returns the wait and the second, once it has elapsed, finishes.
    return std::make_unique<engine::FunctionRoutine>([seconds, realtime, waited]() mutable {
      if (waited) return engine::WaitInstruction::Finish();
      waited = true;
      return realtime ? engine::WaitInstruction::RealtimeSeconds(seconds) : engine::WaitInstruction::Seconds(seconds);
    });
  };
}

}  // namespace

void TransitionOverlay::Awake() {
  TransitionOverlay* current = current_.get();
  if (current && current != this) {
    LogGame("There can only be one TransitionOverlay", gameObject());
    engine::DestroyImmediate(gameObject());
    // This object has just been destroyed, so nothing of it may be touched from here on.
    return;
  }
  current_ = this;
  engine::DontDestroyOnLoad(gameObject());
  gameObject()->SetActive(false);
  Setup();
}

void TransitionOverlay::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the reference to the real instance.
  if (current_.get() == this) current_.Reset();
}

void TransitionOverlay::Transition(RoutineFactory func, float inTime, float outTime, float preWait, float postWait,
                                   bool realtime) {
  if (Transitioning) {
    LogGame("Already transitioning", gameObject());
    return;
  }
  // The object is kept off between transitions, so it has to be switched on before its routine is
  // started.
  gameObject()->SetActive(true);
  std::vector<StagedRoutine::Stage> stages;
  stages.push_back(Act([this] {
    Transitioning = true;
    OnStartTransition();
  }));
  stages.push_back([this, inTime, realtime] { return TransitionIn(inTime, realtime); });
  stages.push_back(Pause(preWait, realtime));
  stages.push_back([func = std::move(func)]() -> std::unique_ptr<engine::Routine> { return func ? func() : nullptr; });
  stages.push_back(Pause(postWait, realtime));
  stages.push_back([this, outTime, realtime] { return TransitionOut(outTime, realtime); });
  stages.push_back(Act([this] {
    // The hook runs with Transitioning still set, so a Transition called from it is refused.
    // Switching the object off comes last, after the hook and the flag.
    OnEndTransition();
    Transitioning = false;
    gameObject()->SetActive(false);
  }));
  StartRoutine(std::make_unique<StagedRoutine>(std::move(stages)));
}

}  // namespace TarsinExtra
