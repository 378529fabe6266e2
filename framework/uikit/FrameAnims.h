#pragma once
// The frame-based quick animations: each step computes the pose from the
// captured start pose and the time since Begin.
//   Pulser   scale breathes from the start scale to start + scale and back
//            every `time` seconds
//   Spinner  turns about an axis at `speed` degrees per second
//   Tilter   rocks about an axis by up to `range` degrees
//   Mover    slides to start + targetOffset and back, by speed or by time

#include <optional>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/uikit/QuickAnimBase.h"

namespace TarsinExtra {

class Pulser : public QuickAnimBase {
 public:
  engine::Vector3 scale{0.15f, 0.15f, 0.15f};
  float time = 0.8f;
  std::optional<engine::Vector3> cachedScale;
  float t = 0;

  void Begin() override;
  void Revert() override;
  void DoAnim() override;
};

class Spinner : public QuickAnimBase {
 public:
  engine::Vector3 axis{0, 0, 1};
  float speed = 90;
  engine::Space space = engine::Space::Self;
  engine::Vector3 cachedEul;

  void Begin() override;
  void Revert() override;
  void DoAnim() override;
};

class Tilter : public QuickAnimBase {
 public:
  engine::Vector3 axis{0, 0, 1};
  float range = 10;
  float speed = 30;
  bool easing = false;
  float easeTimeMult = 4;
  engine::Vector3 cachedEul;
  float t = 0;

  void Begin() override;
  void Revert() override;
  void DoAnim() override;
};

class Mover : public QuickAnimBase {
 public:
  enum class TimeMode { SpeedBased = 0, TimeBased = 1 };
  enum class SpeedSpace { Local = 0, World = 1 };

  engine::Vector3 targetOffset{0, 1, 0};
  TimeMode timeMode = TimeMode::SpeedBased;
  SpeedSpace speedSpace = SpeedSpace::World;
  float speed = 4;
  float time = 1;
  engine::Vector3 cachedPos;
  float _t = 0;

  void Begin() override;
  void Revert() override;
  void DoAnim() override;

 private:
  float Progress() const;
};

}  // namespace TarsinExtra
