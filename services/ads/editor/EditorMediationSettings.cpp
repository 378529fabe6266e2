#include "services/ads/editor/EditorMediationSettings.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace {

EditorMediationSettings* loaded = nullptr;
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
  if (loaded) return *loaded;
  if (defaults) return *defaults;
  std::string error;
  loaded = engine::Resources::LoadQuiet<EditorMediationSettings>(AssetName, error);
  if (loaded) return *loaded;
  engine::Debug::Log("EditorMediationSettings: " + error + "; using the defaults");
  return defaults.emplace();
}

void EditorMediationSettings::ResetForTests() {
  loaded = nullptr;
  defaults.reset();
}
