/*
 * Shows, hides or toggles the debug overlay's object; without WOODPIECE_DEBUG_OVERLAY the function
 * has an empty body.
 */
#include "game/debug/DebugUtils.h"

#include "game/debug/DevelopmentBuild.h"

#if WOODPIECE_DEBUG_OVERLAY
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/debug/overlay/DebugUI.h"
#endif

namespace TarsinExtra {

void DebugUtils::ToggleDebugUI([[maybe_unused]] std::optional<bool> on) {
#if WOODPIECE_DEBUG_OVERLAY
  // The search includes inactive objects because the template creates the overlay switched off.
  DebugUI* ui = engine::FindObjectOfType<DebugUI>(true);
  if (!ui) return;
  engine::GameObject* object = ui->gameObject();
  object->SetActive(on.value_or(!object->activeSelf()));
#endif
}

}  // namespace TarsinExtra
