/*
 * Fetches the analytics service keys through the engine's resource loader by asset name, and maps
 * the asset's JSON fields one to one onto the members of AnalyticsSettings.
 */
#include "services/analytics/AnalyticsSettings.h"

#include "engine/resources/Resources.h"

namespace Vantle {

const AnalyticsSettings* AnalyticsSettings::Instance() {
  return engine::Resources::Load<AnalyticsSettings>(AssetName);
}

void ReadAsset(engine::JsonReader& in, AnalyticsSettings& out) {
  in.Field("appsflyerDevKey", out.appsflyerDevKey);
  in.Field("devToDevAppId", out.devToDevAppId);
  in.Field("devToDevAppSecret", out.devToDevAppSecret);
  in.Field("devToDevDebugMode", out.devToDevDebugMode);
  in.Field("tenjinApiKey", out.tenjinApiKey);
}

}  // namespace Vantle
