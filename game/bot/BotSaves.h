#pragma once
// BotSaves: what the progress data file holds on disk, read on the side
// (never through the game's own storage, which holds what is in memory), so
// the bot can tell that a sale's gold has really been saved: a crash after
// the sale line must not lose it.

#include <cstdint>
#include <filesystem>
#include <optional>

class BotSaves {
 public:
  // The data file is a handful of records; anything larger is not it.
  static constexpr std::uint64_t kMaxFileBytes = 1 << 20;

  // Gold in folder/"data.dat"; none when the file is missing, unreadable
  // or holds no gold.
  static std::optional<double> SavedGold(const std::filesystem::path& folder);
};
