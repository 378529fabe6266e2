#pragma once
// GamePrefs: typed accessors over the engine's preference store for the
// game's progress entries. It keeps no state of its own: every get reads the
// store with the entry's default and every set writes it at once.
//
// Bool entries are stored as text, "1" for true and "0" for false (the
// product and tool entries share the format). A stored text reads as true
// when it parses as a decimal integer greater than 0; text that is not an
// integer (never written by the game) reads as the default.

#include <string_view>

class GamePrefs {
 public:
  enum class GDPRStatuses { Unknown = 0, Denied = 1, Accepted = 2 };

  static constexpr std::string_view USER_RATED = "USER_RATED";
  static constexpr std::string_view GDPR_STATUS = "GDPR_STATUS";
  static constexpr std::string_view PROGRESS_CHEST_KEYS = "PROGRESS_CHEST_KEYS";
  static constexpr std::string_view PROGRESS_CHEST_KEYS_LAST_GOT = "PROGRESS_CHEST_KEYS_LAST_GOT";
  static constexpr std::string_view PROGRESS_SPECIAL_LEVEL = "PROGRESS_SPECIAL_LEVEL";
  static constexpr std::string_view SPECIAL_LEVEL_SKIPPED = "SPECIAL_LEVEL_SKIPPED";
  static constexpr std::string_view TOOL_SHOP_AUTO_SHOWN = "TOOL_SHOP_AUTO_SHOWN";
  static constexpr std::string_view COLOR_SHOP_AUTO_SHOWN = "COLOR_SHOP_AUTO_SHOWN";
  static constexpr std::string_view WORKSHOP_LEVEL = "WORKSHOP_LEVEL";
  static constexpr std::string_view WORKSHOP_UPGRADE_PROGRESS = "WORKSHOP_UPGRADE_PROGRESS";

  static bool PrefsGetBool(std::string_view key, bool defaultValue = false);
  static void PrefsSetBool(std::string_view key, bool value);

  static bool UserRated();
  static void SetUserRated(bool value);
  static GDPRStatuses GDPRStatus();
  static void SetGDPRStatus(GDPRStatuses value);
  static int ChestKeys();
  static void SetChestKeys(int value);
  static float SpecialLevelProgress();
  static void SetSpecialLevelProgress(float value);
  static int SpecialLevelSkipped();
  static void SetSpecialLevelSkipped(int value);
  static bool ToolShopAutoShown();
  static void SetToolShopAutoShown(bool value);
  static bool ColorShopAutoShown();
  static void SetColorShopAutoShown(bool value);
  static int WorkshopLevel();
  static void SetWorkshopLevel(int value);
  static float WorkshopUpgradeProgress();
  static void SetWorkshopUpgradeProgress(float value);

  // Coins are not kept: Coin is always 0 and the two changes do nothing.
  static int Coin() { return 0; }
  static void SpendCoin(int /*amount*/) {}
  static void AddCoin(int /*amount*/) {}
};
