/*
 * Turns frame numbers and progress marks into a failure: Observe resets the progress clock, and
 * Check holds both clocks against their limits.
 */
#include "game/bot/BotWatch.h"

void BotWatch::Observe(int frame, std::uint64_t mark) {
  if (seen_ && mark == mark_) return;
  seen_ = true;
  mark_ = mark;
  lastProgress_ = frame;
}

std::optional<BotWatch::Failure> BotWatch::Check(int frame) const {
  if (LevelFrames(frame) > levelFrames_) return Failure::LevelTooLong;
  if (FramesSinceProgress(frame) >= stuckFrames_) return Failure::Stuck;
  return std::nullopt;
}
