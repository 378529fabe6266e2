#pragma once
// Behaviour: a component with an enabled switch, per-frame updates and routines.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return lifecycleEnabled_; }

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines run as part of this behaviour: the first step runs inside this
  // call; they stop for good when the object is switched off or destroyed.
  // Starting one on an object that is not active logs a warning and returns
  // an empty handle.
  RoutineHandle StartRoutine(std::unique_ptr<Routine> routine);
  RoutineHandle StartRoutine(std::function<WaitInstruction()> step);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  bool started() const { return started_; }

 protected:
  bool IsBehaviour() const override { return true; }

 private:
  friend class Engine;
  friend class GameObject;

  bool enabled_ = true;
  bool lifecycleEnabled_ = false;  // OnEnable has run and OnDisable not yet
  bool started_ = false;
  bool startPending_ = false;
  int updateSlot_ = -1;
};

}  // namespace engine
