/*
 * Loads the key asset by its fixed name through the resource loader and fills its two strings from
 * JSON.
 */
#include "framework/settings/CryptorSettings.h"

#include "engine/resources/Resources.h"

namespace Vantle {

const CryptorSettings* CryptorSettings::Instance() { return engine::Resources::Load<CryptorSettings>(AssetName); }

void ReadAsset(engine::JsonReader& in, CryptorSettings& out) {
  in.Field("key", out.key);
  in.Field("performanceTestKey", out.performanceTestKey);
}

}  // namespace Vantle
