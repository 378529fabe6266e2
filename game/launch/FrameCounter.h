#pragma once
// FrameCounter: the debugging aid the native message "ShowFps" switches on
// below the scene object "Canvas". While on, it writes the frames per
// second of unscaled time into the Text on its object, twice a second.

#include "engine/core/Behaviour.h"

class FrameCounter : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "FrameCounter";
  static constexpr float Period = 0.5f;

  // The last rate written; 0 until the first period has passed.
  float FramesPerSecond() const { return framesPerSecond_; }

  void OnEnable() override;
  void Update() override;

 private:
  float elapsed_ = 0;
  int frames_ = 0;
  float framesPerSecond_ = 0;
};
