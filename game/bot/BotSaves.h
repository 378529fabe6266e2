#pragma once
// BotSaves: what the data folder holds on disk, read on the side (never
// through the game's own storage, which holds what is in memory), so the
// bot can tell that a sale's gold or a purchase has really been saved: a
// crash after its line must not lose it.
//   the progress data file ("data.dat"): gold
//   the preference file ("prefs.db", read only): tool unlocks, owned colour
//     packs, the workshop level

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class BotSaves {
 public:
  // The data file is a handful of records; anything larger is not it.
  static constexpr std::uint64_t kMaxFileBytes = 1 << 20;
  static constexpr const char* kPrefsFile = "prefs.db";

  // Gold in folder/"data.dat"; none when the file is missing, unreadable
  // or holds no gold.
  static std::optional<double> SavedGold(const std::filesystem::path& folder);
  // A text entry of the preference file, as the file holds it now; none
  // when the file or the entry is missing or the entry is no text.
  static std::optional<std::string> SavedText(const std::filesystem::path& folder, std::string_view key);
  // An integer entry, likewise.
  static std::optional<int> SavedInt(const std::filesystem::path& folder, std::string_view key);
  // A bool entry as the game writes them: the text "1".
  static bool SavedTrue(const std::filesystem::path& folder, std::string_view key) {
    return SavedText(folder, key) == std::optional<std::string>("1");
  }
};
