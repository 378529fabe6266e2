/*
 * Turns a loop of world points into two closed lines in the guide's own space and one measured
 * path, then reveals the lines by rewriting the alpha keys of their gradients. SetCut and GetRay
 * read the path that Show stores, so before the first Show they give a hidden line and a default
 * ray. The drawing tween and SetCut both end in SetDistance, each for its own line. The press
 * button is independent: a press or release sets a flag, and UpdateTop places the top from it.
 */
#include "workpiece/CutGuide.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Gradient.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

void CutGuide::Hide() { gameObject()->SetActive(false); }

void CutGuide::Show(std::span<const Vector3> points) {
  std::vector<Vector3> local;
  local.reserve(points.size() + 1);
  // The lift is added before the conversion, so it stays LineLift world units whatever the guide's
  // rotation or scale.
  for (const Vector3& p : points) local.push_back(transform()->InverseTransformPoint(p + Vector3::up * LineLift));
  if (!local.empty()) local.push_back(local.front());
  for (engine::LineRenderer* line : {lrGuide.get(), lrCut.get()}) {
    if (!line) continue;
    line->SetUseWorldSpace(false);
    line->SetPositions(local);
  }

  // The path takes the unraised world points, closed so that its length counts the last side: a
  // unit square's four points become five and measure 4, not 3.
  std::vector<Vector3> loop(points.begin(), points.end());
  if (!loop.empty()) loop.push_back(loop.front());
  path_.emplace(std::span<const Vector3>(loop));

  SetCut(0);
  SetDistance(lrGuide.get(), 0);
  if (lrCut) lrCut->gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  isShowingGuide_ = true;

  // A second Show while drawing must not let the first drawing's end switch
  // the cut line on early.
  engine::tweens::Kill(this);
  // The callbacks test this Ref because the guide may be destroyed before the tween ends.
  // SetId(this) is what lets Kill find the tween on the next Show.
  engine::Ref<CutGuide> self(this);
  engine::tweens::To<float>([] { return 0.0f; },
                            [self](const float& value) {
                              if (self) SetDistance(self->lrGuide.get(), value);
                            },
                            1.0f, GuideDrawTime)
      .SetEase(engine::Ease::Linear)
      .SetId(this)
      .OnComplete([self] {
        if (!self) return;
        if (self->lrCut) self->lrCut->gameObject()->SetActive(true);
        self->isShowingGuide_ = false;
      });
}

void CutGuide::SetCut(float distance) {
  const float length = pathLength();
  // A path of no length has nothing to show, and 0 / 0 must not reach the keys.
  SetDistance(lrCut.get(), length > 0 ? distance / length : 0.0f);
}

void CutGuide::SetDistance(engine::LineRenderer* line, float f) {
  if (!line) return;
  engine::Gradient gradient = line->colorGradient();
  std::vector<engine::GradientAlphaKey> alphas;
  // NaN fails both range comparisons and would otherwise end up in the key times below.
  if (f <= 0 || std::isnan(f)) {
    alphas = {{0.0f, 0.0f}};
  } else if (f >= 1) {
    alphas = {{1.0f, 0.0f}};
  } else {
    // Opaque up to 99% of f, then a short fade to nothing: f = 0.5 puts alpha 1 at 0 and 0.495,
    // and alpha 0 at 0.5.
    alphas = {{1.0f, 0.0f}, {1.0f, 0.99f * f}, {0.0f, f}};
  }
  gradient.SetKeys(gradient.colorKeys(), std::move(alphas));
  line->SetColorGradient(std::move(gradient));
}

engine::Ray CutGuide::GetRay(float distance) const {
  if (!path_) return engine::Ray();
  const auto at = path_->Interpolate(distance, true);
  if (!at) return engine::Ray();
  return engine::Ray(at->position(), at->direction());
}

void CutPresser::TryPress(const engine::Ray& ray) {
  engine::RaycastHit hit;
  isPressing_ = col && col->Raycast(ray, hit, engine::Mathf::Infinity);
  UpdateTop();
}

void CutPresser::ReleasePress() {
  isPressing_ = false;
  UpdateTop();
}

void CutPresser::UpdateTop() {
  if (!topObj) return;
  engine::Transform* top = topObj->transform();
  // Taken before the first move. Reading the current position on each call would add the offset
  // again and again: from y = 1, two pressed calls would give 0.75 and then 0.5.
  if (!topStart_) topStart_ = top->localPosition();
  top->SetLocalPosition(isPressing_ ? *topStart_ + Vector3::up * topOffsetOnPress : *topStart_);
}
