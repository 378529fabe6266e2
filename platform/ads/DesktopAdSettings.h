#pragma once
// How the desktop ad stand-in behaves, read from "ad_sdk.json" in the data
// folder when it exists:
//   {
//     "seed": 7,                                  optional; otherwise random
//     "banner":       {"fillRate": 1.0, "minLatency": 1.0, "maxLatency": 3.0},
//     "interstitial": {"fillRate": 0.5, "minLatency": 0.2, "maxLatency": 0.5},
//     "rewarded":     {...},
//     "interstitialCountdown": 5.0,               seconds before the close button
//     "rewardedDuration": 5.0,                    seconds to watch for the reward
//     "rewardLabel": "coins", "rewardAmount": 1.0
//   }
// Every field is optional. A file that cannot be read as a whole (bad JSON,
// a wrong type, a fill rate outside 0..1, latencies below zero or min above
// max) is logged once, naming the file and the field, and the defaults hold.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct DesktopAdKindSettings {
  double fillRate = 1.0;  // chance that a request gets an ad
  double minLatency = 1.0;
  double maxLatency = 3.0;
  bool operator==(const DesktopAdKindSettings&) const = default;
};

struct DesktopAdSettings {
  static constexpr const char* kFileName = "ad_sdk.json";

  DesktopAdKindSettings banner;
  DesktopAdKindSettings interstitial;
  DesktopAdKindSettings rewarded;
  double interstitialCountdown = 5.0;
  double rewardedDuration = 5.0;
  std::string rewardLabel = "coins";
  double rewardAmount = 1.0;
  std::optional<std::uint64_t> seed;

  bool operator==(const DesktopAdSettings&) const = default;

  // The settings in folder/ad_sdk.json; the defaults when the file is
  // missing (silently) or malformed (one error line).
  static DesktopAdSettings LoadFrom(const std::filesystem::path& folder);
  // The same from JSON text; fileName only names the source in the error.
  static DesktopAdSettings Parse(const std::string& text, const std::string& fileName);
};

}  // namespace platform
