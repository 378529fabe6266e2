#pragma once
// The keys of the scrambled preference form, kept out of the code: the
// configuration asset "CryptorSettings" holds them ("key", 16 ASCII
// characters, and "performanceTestKey"). They obfuscate, they protect
// nothing, and they are never logged.

#include <string>

namespace engine {
class JsonReader;
}

namespace Vantle {

struct CryptorSettings {
  static constexpr const char* AssetName = "CryptorSettings";

  std::string key;
  std::string performanceTestKey;

  // Loaded on first use and kept; nullptr (after the loader's logged error)
  // when the asset is missing or malformed.
  static const CryptorSettings* Instance();
};

void ReadAsset(engine::JsonReader& in, CryptorSettings& out);

}  // namespace Vantle
