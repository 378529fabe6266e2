#pragma once
// BotLimits: the numbers that bound a run of the whole-game bot, in frames,
// and the ceiling the application puts on the frames of such a run. Kept
// apart (and compile-time) so the command line can use them without the
// game.

#include <algorithm>
#include <limits>

struct BotLimits {
  static constexpr int kMaxLevels = 10000;
  // Nothing the player sees moved on for this many frames: stuck.
  static constexpr int kStuckFrames = 2000;
  // A level from its home screen to its sale line.
  static constexpr int kLevelFrames = 20000;
  // A closed sale until its gold is in the data file on disk.
  static constexpr int kSaveFrames = 300;

  // A frame count no run of that many levels reaches unless the bot failed
  // on the way (one level's worth more for the start-up).
  static constexpr int FrameCeiling(int levels) {
    const long long perLevel = kLevelFrames + kSaveFrames;
    const long long frames = (static_cast<long long>(std::max(levels, 1)) + 1) * perLevel + 1;
    return static_cast<int>(std::min<long long>(frames, std::numeric_limits<int>::max()));
  }
};
