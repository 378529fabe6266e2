#pragma once
// The names of the game's parameters.

#include <span>
#include <string_view>
#include <utility>

namespace Vantle {

class Names {
 public:
  static constexpr std::string_view One = "__One__";
  static constexpr std::string_view Zero = "__Zero__";
  static constexpr std::string_view VideoGoldMultiplier = "VideoGoldMultiplier";
  static constexpr std::string_view GoldMultiplierFinal = "GoldMultiplier";
  static constexpr std::string_view TapSpeedMultiplier = "TapSpeedMultiplier";
  static constexpr std::string_view VideoSpeedMultiplier = "VideoSpeedMultiplier";
  static constexpr std::string_view SpeedMultiplierFinal = "SpeedMultiplierFinal";
  static constexpr std::string_view CostReducer = "CostReducer";

  // Every name above with the field that holds it, in order.
  static constexpr std::pair<std::string_view, std::string_view> Fields[] = {
      {"One", One},
      {"Zero", Zero},
      {"VideoGoldMultiplier", VideoGoldMultiplier},
      {"GoldMultiplierFinal", GoldMultiplierFinal},
      {"TapSpeedMultiplier", TapSpeedMultiplier},
      {"VideoSpeedMultiplier", VideoSpeedMultiplier},
      {"SpeedMultiplierFinal", SpeedMultiplierFinal},
      {"CostReducer", CostReducer},
  };

  // Logs "Duplicate value: field {0}, value {1}" for each value met again.
  static void ValidateProperties() { ValidateFields(Fields); }
  static void ValidateFields(std::span<const std::pair<std::string_view, std::string_view>> fields);
};

}  // namespace Vantle
