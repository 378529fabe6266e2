#pragma once
// BotTape: what the whole-game bot saw, one entry per change: the frame,
// the screen, the popup on top, the stage of the level in play, gold and
// the cash the counter shows. It keeps the last entries only, for the
// report of a failed run: "where was it, and how did it get there".

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

struct BotTapeEntry {
  int frame = 0;
  std::string screen = "-";
  std::string popup = "-";
  std::string stage = "-";
  double gold = 0;
  double shownCash = 0;

  // Everything but the frame.
  bool SameSight(const BotTapeEntry& other) const;
};

class BotTape {
 public:
  static constexpr std::size_t kReportLength = 50;

  explicit BotTape(std::size_t keep = kReportLength) : keep_(keep == 0 ? 1 : keep) {}

  // Adds the entry when what it shows differs from the last entry's; true
  // when it was added. The oldest entry goes once more than `keep` are held.
  bool Record(const BotTapeEntry& entry);

  const std::deque<BotTapeEntry>& entries() const { return entries_; }
  // Entries added since the start, the dropped ones included.
  std::size_t recorded() const { return recorded_; }

  // One line per kept entry, oldest first.
  std::vector<std::string> Report() const;
  // "frame 1,502 | screen GameUI | popup - | stage Cut | gold 1,234 | shown 1,200"
  static std::string Line(const BotTapeEntry& entry);

 private:
  std::size_t keep_;
  std::deque<BotTapeEntry> entries_;
  std::size_t recorded_ = 0;
};
