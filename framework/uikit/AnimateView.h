#pragma once
// AnimateView: a view that pops open (scale 0 to 1, OutBack, on unscaled
// time, so it opens while the game is paused) and closes at once. A new
// Open first completes a running one, then starts again from 0.
// Subclasses call the base and add their content.

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"

class AnimateView : public engine::Behaviour {
 public:
  float duration = 0.25f;
  engine::Ease ease = engine::Ease::OutBack;

  virtual void Open();
  virtual void OnShown() {}
  virtual void Close();
};
