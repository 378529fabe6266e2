#pragma once
// GlobalConfig: the app-wide configuration asset "GlobalConfig": the haptic
// rate, the texts of the alert shown when no rewarded advertisement is
// available, and the rate prompt with the level numbers that offer it.
// Loaded on first use and kept in the engine's resource cache for the life
// of the engine (never held across engines); start-up asks TryInstance,
// which logs the file and field of a failure, and stops.
//
// The rate prompt is offered once per installation for each listed level
// number, whatever the answer: the entry "_has_rated_{n}" is set before the
// alert opens.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace engine {
class JsonReader;
}

class GlobalConfig {
 public:
  static constexpr const char* FullTypeName = "GlobalConfig";
  static constexpr std::string_view PATH = "GlobalConfig";
  static constexpr std::string_view RatedKeyFormat = "_has_rated_{0}";

  // Seconds between two work vibrations; the native message "SetTapticRate" replaces it.
  double TapticRate = 0.5;
  std::vector<int> rateLevels{3, 10, 30};
  std::string rateTitle = "Enjoy The Game?";
  std::string rateMessage = "Please take a moment to rate it on the Play Store";
  std::string rateButtonOk = "OK";
  std::string rateButtonLater = "Later";
  std::string shareMessage = "SHARE PLZ!";
  std::string shareTradeMark = "Woodpiece";
  std::string notEnoughDiamond = "Not enough diamond";
  engine::AnimationCurve sinEase;
  // The no-advertisement alert, with the button "OK".
  std::string noAdsTitle = "Whoops!";
  std::string noAdsMessage = "There is no ads available right now";
  std::string noAdsButton = "OK";

  // The loaded asset, or null after its failure was logged.
  static GlobalConfig* TryInstance();
  // The loaded asset; stops the program when it cannot be loaded.
  static GlobalConfig& Instance();

  void CheckShowRate(int level);
  bool ShouldShowRate(int level) const;
  static bool HasRated(int level);
  static void SetRated(int level);
  // Logs "Show Rate {0}", sets the level's entry, then opens the rate alert.
  void ShowRatePopup(int level);
  // shareMessage filled with the store-page address.
  std::string ShareMessage() const;
};

void ReadAsset(engine::JsonReader& in, GlobalConfig& out);

// App-wide constants.
class Global {
 public:
  static constexpr bool AbTest = false;
  static constexpr int UserSegmentCount = 2;
  static constexpr int DefaultSegment = 0;
  static constexpr bool IsDebugMode = false;
  static constexpr std::string_view AppID = "com.woodpiece.game";
  static std::string AppStoreLink();
};
