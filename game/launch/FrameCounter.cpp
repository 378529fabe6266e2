/*
 * Counts frames and unscaled time until half a second has gathered, then divides: 31 frames over
 * 0.5 s give 62 FPS, and the next window starts empty.
 */
#include "game/launch/FrameCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/text/TextFormat.h"

void FrameCounter::OnEnable() {
  elapsed_ = 0;
  frames_ = 0;
}

void FrameCounter::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  ++frames_;
  if (elapsed_ < Period) return;
  framesPerSecond_ = static_cast<float>(frames_) / elapsed_;
  elapsed_ = 0;
  frames_ = 0;
  if (auto* label = GetComponent<engine::Text>())
    label->text = TarsinExtra::TextFormat::Format("{0:0} FPS", framesPerSecond_);
}
