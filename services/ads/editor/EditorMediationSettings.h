#pragma once
// The tuning of the editor ad back-end: the chance that a request is filled
// and the load latency in seconds, per ad kind, plus the address the editor
// imitations download their pictures from. Loaded from the asset
// "EditorMediationSettings" (kept in the engine's resource cache); without
// the asset the defaults hold until ResetForTests.

#include <string>

namespace engine {
class JsonReader;
}

class EditorMediationSettings {
 public:
  static constexpr const char* AssetName = "EditorMediationSettings";

  float interstitialHit = 1;
  float interstitialLatencyMin = 1;
  float interstitialLatencyMax = 5;
  float rewardedHit = 1;
  float rewardedLatencyMin = 1;
  float rewardedLatencyMax = 5;
  // Where Flickr fetches a picture; "{0}" is replaced by the tags. Empty:
  // nothing is downloaded.
  std::string imageAddress;

  // The loaded asset, else the defaults (the reason logged once).
  static EditorMediationSettings& Instance();
  static void ResetForTests();
};

void ReadAsset(engine::JsonReader& in, EditorMediationSettings& out);
