/*
 * Plays the opening as a scale tween that reports its end through OnShown.
 */
#include "framework/uikit/AnimateView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void AnimateView::Open() {
  gameObject()->SetActive(true);
  // Completing the running tween moves the scale to its end value, so this must precede the reset
  // to 0.
  engine::tweens::KillTarget(this, true);
  transform()->SetLocalScale({0, 0, 0});
  engine::tweens::Scale(transform(), 1.0f, duration)
      .SetEase(ease)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([this] { OnShown(); });
}

void AnimateView::Close() { gameObject()->SetActive(false); }
