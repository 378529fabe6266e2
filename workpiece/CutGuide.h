#pragma once
// CutGuide: shows where to cut and how far the cut has come. Show takes the
// guide loop (world positions on the top of the wood) and draws it as the
// guide line, growing from its start to the whole loop in 1.5 s; then the
// cut line appears, visible from the loop's start up to the distance cut so
// far (SetCut). The cut path, the loop measured by arc length, gives the
// cut tool its ray (GetRay).
//
// Both lines hold the raised loop in the guide's own space, closed by
// repeating the first point; only their alpha keys are set here (widths,
// materials and colours are the template's).
//
// CutPresser: a press-down button top driven by a ray. Nothing uses it.

#include <optional>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "workpiece/path/ProcessedPathGroup.h"

class CutGuide : public engine::Behaviour {
 public:
  static constexpr float GuideDrawTime = 1.5f;  // seconds
  static constexpr float LineLift = 0.01f;      // world units above the loop

  // Authored.
  engine::Ref<engine::LineRenderer> lrGuide;
  engine::Ref<engine::LineRenderer> lrCut;

  // The cut path of the last Show; null before the first.
  const TarsinExtra::ProcessedPathGroup* path() const { return path_ ? &*path_ : nullptr; }
  float pathLength() const { return path_ ? path_->length() : 0.0f; }
  // The guide line is still drawing itself.
  bool isShowingGuide() const { return isShowingGuide_; }

  // Switches the guide's object off.
  void Hide();
  // Shows the guide for a loop of world positions (open: the first point is
  // not repeated at the end). A new Show stops the drawing of the last one.
  void Show(std::span<const engine::Vector3> points);
  // The cut line from the start up to `distance` along the path.
  void SetCut(float distance);
  // Makes the line visible from its start up to the fraction f of its length.
  static void SetDistance(engine::LineRenderer* line, float f);
  // From the path at that distance (clamped to the path) along the path's
  // direction there; a ray from the origin with no direction when there is
  // no path.
  engine::Ray GetRay(float distance) const;

 private:
  std::optional<TarsinExtra::ProcessedPathGroup> path_;
  bool isShowingGuide_ = false;
};

class CutPresser : public engine::Behaviour {
 public:
  // Authored.
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::GameObject> topObj;  // moves down while pressed
  float topOffsetOnPress = -0.25f;

  bool isPressing() const { return isPressing_; }

  // Pressed while the ray hits col (no distance limit).
  void TryPress(const engine::Ray& ray);
  void ReleasePress();
  // The top at its rest position, or offset along y while pressed. The rest
  // position is taken once, on the first call.
  void UpdateTop();

 private:
  bool isPressing_ = false;
  std::optional<engine::Vector3> topStart_;
};
