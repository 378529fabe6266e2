#pragma once
// Behaviour: a component with an enabled switch, per-frame updates and routines.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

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

  // Contacts and triggers of the colliders on this object, from the physics
  // step (engine/physics/PhysicsWorld.h). They reach every behaviour of an
  // active object, switched on or not, so one can switch itself on in
  // response. `other` is null when that collider was destroyed.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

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
