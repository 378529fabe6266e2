/*
 * Loads the SDK switches by asset name and reads them field by field; a switch absent from the
 * asset keeps its initial false.
 */
#include "game/debug/ScriptingDefineResource.h"

#include "engine/resources/Resources.h"

namespace TarsinExtra {

const ScriptingDefineResource* ScriptingDefineResource::Instance() {
  return engine::Resources::Load<ScriptingDefineResource>(AssetName);
}

void ReadAsset(engine::JsonReader& in, ScriptingDefineResource& out) {
  in.Optional("mediation", out.mediation);
  in.Optional("analytics", out.analytics);
  in.Optional("gameAnalytics", out.gameAnalytics);
  in.Optional("remoteConfig", out.remoteConfig);
  in.Optional("crashReports", out.crashReports);
}

}  // namespace TarsinExtra
