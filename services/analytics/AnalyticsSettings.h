#pragma once
// The service keys of the analytics clients that the game does not
// register, kept out of the code: the configuration asset
// "AnalyticsSettings". They are account constants of the outside services
// and are never logged.

#include <string>

namespace engine {
class JsonReader;
}

namespace Vantle {

struct AnalyticsSettings {
  static constexpr const char* AssetName = "AnalyticsSettings";

  std::string appsflyerDevKey;   // 22 characters
  std::string devToDevAppId;     // 36-character identifier form
  std::string devToDevAppSecret; // 32 characters
  bool devToDevDebugMode = false;
  std::string tenjinApiKey;      // 32 upper-case characters

  // Loaded on first use and kept; nullptr (after the loader's logged error)
  // when the asset is missing or malformed.
  static const AnalyticsSettings* Instance();
};

void ReadAsset(engine::JsonReader& in, AnalyticsSettings& out);

}  // namespace Vantle
