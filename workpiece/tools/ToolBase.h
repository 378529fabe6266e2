#pragma once
// ToolBase: a stage tool of the level, moved between three poses: startPos
// (off screen, when the level starts), inPos (while its stage runs) and
// outPos (after its stage). Each pose change is a 0.7 s world move with the
// tween library's default ease; isTransitioning is true while one runs, and
// the level refuses finger use meanwhile. A new move kills the running one
// and starts from where the tool stands.

#include "engine/math/Vector3.h"
#include "workpiece/LevelRootSub.h"

class ToolBase : public LevelRootSub {
 public:
  static constexpr float PoseMoveDuration = 0.7f;

  engine::Vector3 startPos;
  engine::Vector3 inPos;
  engine::Vector3 outPos;
  bool isTransitioning = false;
  bool active = false;  // between Activate and Deactivate

  // The tool transform's world position; the set moves it there at once.
  virtual engine::Vector3 position() const;
  virtual void SetPosition(engine::Vector3 value);
  // To startPos (through SetPosition), no move running.
  virtual void OnStart();
  virtual void Activate();
  virtual void Deactivate();

 protected:
  ToolBase() = default;

 private:
  void MoveToPose(engine::Vector3 pose);
};
