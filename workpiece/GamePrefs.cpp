/*
 * Gives each progress entry a typed getter and setter over PlayerPrefs, with the value for a
 * missing entry chosen in the getter. Flags pass through PrefsGetBool and PrefsSetBool as text,
 * while numbers use the store's own int and float calls, so an entry must be read and written in
 * the same form. No ranges are checked here: numbers are passed on as given.
 */
#include "workpiece/GamePrefs.h"

#include <charconv>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

bool GamePrefs::PrefsGetBool(std::string_view key, bool defaultValue) {
  // The default is turned into text too, so a missing entry takes the same route as a stored one:
  // true becomes "1", parses as 1 and reads as true.
  const std::string text = PlayerPrefs::GetString(key, defaultValue ? "1" : "0");
  long long number = 0;
  const char* end = text.data() + text.size();
  // Parsing must also consume the whole text: "1x" stops at the x and gives the default, as does a
  // number too large for long long. "2" reads as true and "-1" as false.
  const auto [ptr, error] = std::from_chars(text.data(), end, number);
  // Only "1" and "0" are ever written; other text is not ours and reads as the default.
  if (error != std::errc{} || ptr != end) return defaultValue;
  return number > 0;
}

void GamePrefs::PrefsSetBool(std::string_view key, bool value) { PlayerPrefs::SetString(key, value ? "1" : "0"); }

// No default is passed, so a flag never written reads as false.
bool GamePrefs::UserRated() { return PrefsGetBool(USER_RATED); }
void GamePrefs::SetUserRated(bool value) { PrefsSetBool(USER_RATED, value); }

GamePrefs::GDPRStatuses GamePrefs::GDPRStatus() {
  // The enumerators' numbers are the stored form, so renumbering them would change the meaning of
  // choices already saved.
  return static_cast<GDPRStatuses>(PlayerPrefs::GetInt(GDPR_STATUS, static_cast<int>(GDPRStatuses::Unknown)));
}
void GamePrefs::SetGDPRStatus(GDPRStatuses value) { PlayerPrefs::SetInt(GDPR_STATUS, static_cast<int>(value)); }

int GamePrefs::ChestKeys() { return PlayerPrefs::GetInt(PROGRESS_CHEST_KEYS, 0); }
void GamePrefs::SetChestKeys(int value) { PlayerPrefs::SetInt(PROGRESS_CHEST_KEYS, value); }

float GamePrefs::SpecialLevelProgress() { return PlayerPrefs::GetFloat(PROGRESS_SPECIAL_LEVEL, 0.0f); }
void GamePrefs::SetSpecialLevelProgress(float value) { PlayerPrefs::SetFloat(PROGRESS_SPECIAL_LEVEL, value); }

int GamePrefs::SpecialLevelSkipped() { return PlayerPrefs::GetInt(SPECIAL_LEVEL_SKIPPED, 0); }
void GamePrefs::SetSpecialLevelSkipped(int value) { PlayerPrefs::SetInt(SPECIAL_LEVEL_SKIPPED, value); }

bool GamePrefs::ToolShopAutoShown() { return PrefsGetBool(TOOL_SHOP_AUTO_SHOWN); }
void GamePrefs::SetToolShopAutoShown(bool value) { PrefsSetBool(TOOL_SHOP_AUTO_SHOWN, value); }

bool GamePrefs::ColorShopAutoShown() { return PrefsGetBool(COLOR_SHOP_AUTO_SHOWN); }
void GamePrefs::SetColorShopAutoShown(bool value) { PrefsSetBool(COLOR_SHOP_AUTO_SHOWN, value); }

int GamePrefs::WorkshopLevel() { return PlayerPrefs::GetInt(WORKSHOP_LEVEL, 0); }
void GamePrefs::SetWorkshopLevel(int value) { PlayerPrefs::SetInt(WORKSHOP_LEVEL, value); }

float GamePrefs::WorkshopUpgradeProgress() { return PlayerPrefs::GetFloat(WORKSHOP_UPGRADE_PROGRESS, 0.0f); }
void GamePrefs::SetWorkshopUpgradeProgress(float value) { PlayerPrefs::SetFloat(WORKSHOP_UPGRADE_PROGRESS, value); }
