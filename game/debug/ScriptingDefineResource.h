#pragma once
// ScriptingDefineResource: which optional outside SDKs a build compiles in,
// one switch each, read from the configuration asset
// "ScriptingDefineResource" the first time it is asked for. The build
// tooling asks; the running game never does.

#include "engine/resources/JsonReader.h"

namespace TarsinExtra {

struct ScriptingDefineResource {
  static constexpr const char* AssetName = "ScriptingDefineResource";

  bool mediation = false;
  bool analytics = false;
  bool gameAnalytics = false;
  bool remoteConfig = false;
  bool crashReports = false;

  // The loaded asset; null (after an error naming the file) when it cannot be read.
  static const ScriptingDefineResource* Instance();
};

// Every switch is optional and off when absent.
void ReadAsset(engine::JsonReader& in, ScriptingDefineResource& out);

}  // namespace TarsinExtra
