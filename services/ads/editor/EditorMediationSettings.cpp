#include "services/ads/editor/EditorMediationSettings.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace {

// Made when the asset is missing, and kept until reset. A loaded asset is
// never kept here: it lives in the current engine's cache.
std::optional<EditorMediationSettings> defaults;

}  // namespace

void ReadAsset(engine::JsonReader& in, EditorMediationSettings& out) {
  in.Optional("interstitialHit", out.interstitialHit);
  in.Optional("interstitialLatencyMin", out.interstitialLatencyMin);
  in.Optional("interstitialLatencyMax", out.interstitialLatencyMax);
  in.Optional("rewardedHit", out.rewardedHit);
  in.Optional("rewardedLatencyMin", out.rewardedLatencyMin);
  in.Optional("rewardedLatencyMax", out.rewardedLatencyMax);
  in.Optional("imageAddress", out.imageAddress);
}

EditorMediationSettings& EditorMediationSettings::Instance() {
  if (defaults) return *defaults;
  std::string error;
  if (EditorMediationSettings* loaded = engine::Resources::LoadQuiet<EditorMediationSettings>(AssetName, error))
    return *loaded;
  engine::Debug::Log("EditorMediationSettings: " + error + "; using the defaults");
  return defaults.emplace();
}

void EditorMediationSettings::ResetForTests() { defaults.reset(); }
