#pragma once
// BotWatch: the whole-game bot's two clocks of failure, counted in frames.
//   stuck      nothing the player sees has moved on for kStuckFrames frames
//              (the sight's mark stayed the same)
//   too long   the level in play has run more than kLevelFrames frames
// The mark is any number that changes whenever the game shows progress:
// the screen, the popup, the stage, the paint layer, carved cells, the cut,
// gold, the customer shown.

#include <cstdint>
#include <optional>
#include <string>

#include "game/bot/BotLimits.h"

class BotWatch {
 public:
  static constexpr int kStuckFrames = BotLimits::kStuckFrames;
  static constexpr int kLevelFrames = BotLimits::kLevelFrames;

  enum class Failure { Stuck, LevelTooLong };

  BotWatch(int stuckFrames = kStuckFrames, int levelFrames = kLevelFrames)
      : stuckFrames_(stuckFrames), levelFrames_(levelFrames) {}

  // Once a frame, with what the player sees condensed into one mark.
  void Observe(int frame, std::uint64_t mark);
  // The level clock runs from here until the next level starts.
  void LevelStarted(int frame) { levelStart_ = frame; }

  // Frames of the level in play up to `frame`; 0 before the first.
  int LevelFrames(int frame) const { return levelStart_ ? frame - *levelStart_ : 0; }
  int FramesSinceProgress(int frame) const { return frame - lastProgress_; }

  // The failure due at `frame`, if any: a level that overran before a stuck
  // screen, since it names the larger fault.
  std::optional<Failure> Check(int frame) const;

 private:
  int stuckFrames_;
  int levelFrames_;
  bool seen_ = false;
  std::uint64_t mark_ = 0;
  int lastProgress_ = 0;
  std::optional<int> levelStart_;
};
