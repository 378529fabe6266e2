/*
 * Keeps a bounded history of distinct sights: Record drops an entry that matches the last one in
 * everything but its frame, and Report turns what is left into text through Line.
 */
#include "game/bot/BotTape.h"

#include "game/bot/BotLines.h"

bool BotTapeEntry::SameSight(const BotTapeEntry& other) const {
  return screen == other.screen && popup == other.popup && stage == other.stage && gold == other.gold &&
         shownCash == other.shownCash;
}

bool BotTape::Record(const BotTapeEntry& entry) {
  // The comparison is with the last entry alone, so a sight that comes back after another (A, B,
  // A) is recorded again.
  if (!entries_.empty() && entries_.back().SameSight(entry)) return false;
  entries_.push_back(entry);
  ++recorded_;
  while (entries_.size() > keep_) entries_.pop_front();
  return true;
}

std::vector<std::string> BotTape::Report() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const BotTapeEntry& entry : entries_) lines.push_back(Line(entry));
  return lines;
}

std::string BotTape::Line(const BotTapeEntry& entry) {
  const auto& invariant = TarsinExtra::NumberCulture::Invariant();
  return "frame " + BotLines::Whole(entry.frame, invariant) + " | screen " + entry.screen + " | popup " +
         entry.popup + " | stage " + entry.stage + " | gold " + BotLines::Whole(entry.gold, invariant) +
         " | shown " + BotLines::Whole(entry.shownCash, invariant);
}
