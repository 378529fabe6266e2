/*
 * Fills the settings from JSON in stages: LoadFrom reads the file's text, Parse turns it into a
 * document, and the ReadAsset overloads copy and check the members through JsonReader. Values
 * start at the struct defaults, so an absent member keeps its default. An error at any stage gives
 * up the whole result, never a mix of file values and defaults.
 */
#include "platform/ads/DesktopAdSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/JsonReader.h"

namespace platform {

namespace {

void ReadSeconds(engine::JsonReader& in, std::string_view name, double& value) {
  if (!in.Optional(name, value)) return;
  if (!std::isfinite(value) || value < 0) in.Member(name).Fail("must be a number of seconds, 0 or more");
}

}  // namespace

void ReadAsset(engine::JsonReader& in, DesktopAdKindSettings& out) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (in.Optional("fillRate", out.fillRate) && !(out.fillRate >= 0 && out.fillRate <= 1))
    in.Member("fillRate").Fail("must be between 0 and 1");
  ReadSeconds(in, "minLatency", out.minLatency);
  ReadSeconds(in, "maxLatency", out.maxLatency);
  // The bounds are compared after defaults are merged. A file giving only minLatency 5 meets the
  // default maxLatency 3 and is refused; the error then names minLatency, since maxLatency is not
  // in the file.
  if (out.minLatency <= out.maxLatency) return;
  if (in.Has("maxLatency")) in.Member("maxLatency").Fail("is below minLatency");
  in.Member("minLatency").Fail("is above maxLatency");
}

void ReadAsset(engine::JsonReader& in, DesktopAdSettings& out) {
  in.Optional("banner", out.banner);
  in.Optional("interstitial", out.interstitial);
  in.Optional("rewarded", out.rewarded);
  ReadSeconds(in, "interstitialCountdown", out.interstitialCountdown);
  ReadSeconds(in, "rewardedDuration", out.rewardedDuration);
  in.Optional("rewardLabel", out.rewardLabel);
  if (in.Optional("rewardAmount", out.rewardAmount) && !std::isfinite(out.rewardAmount))
    in.Member("rewardAmount").Fail("must be a finite number");
  std::uint64_t seed = 0;
  if (in.Optional("seed", seed)) out.seed = seed;
}

DesktopAdSettings DesktopAdSettings::Parse(const std::string& text, const std::string& fileName) {
  // The false argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    engine::Debug::LogError(fileName + ": not valid JSON; the ad stand-in keeps its default settings");
    return {};
  }
  DesktopAdSettings settings;
  try {
    engine::JsonReader in(document, fileName);
    in.Read(settings);
  } catch (const engine::AssetError& error) {
    engine::Debug::LogError(std::string(error.what()) + "; the ad stand-in keeps its default settings");
    return {};
  }
  return settings;
}

DesktopAdSettings DesktopAdSettings::LoadFrom(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kFileName;
  std::error_code error;
  // The error_code overload does not throw, so a missing folder also ends in silent defaults.
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Debug::LogError(path.string() + ": cannot be read; the ad stand-in keeps its default settings");
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path.string());
}

}  // namespace platform
