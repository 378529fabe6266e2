/*
 * Assembles the debug canvas in code. Build makes the canvas, hangs each aid below its root as a
 * separate switched-off object, and adds the DebugCanvas component last. Off returns the object it
 * was given, so creating, switching off and adding a component chain in one expression.
 */
#include "game/debug/DebugCanvasTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "game/debug/DebugCanvas.h"
#include "game/debug/DebugOnly.h"
#include "game/launch/FrameCounter.h"
#include "services/ads/editor/AdsConsole.h"

#if WOODPIECE_DEBUG_OVERLAY
#include "game/debug/overlay/DebugOverlay.h"
#include "game/debug/overlay/DebugUI.h"
#endif

namespace DebugCanvasTemplate {
namespace {

// x runs right and y up, so this is the top-left corner, and the negative y of the counter's
// position moves it down.
constexpr engine::Vector2 kTopLeft{0, 1};
// The top-left corner beside the cash counter, light text over the top of the scene.
constexpr engine::Vector2 kCounterPosition{28, -36};
constexpr engine::Vector2 kCounterSize{280, 80};

engine::GameObject* Off(engine::GameObject* object) {
  object->SetActive(false);
  return object;
}

}  // namespace

DebugCanvas* Build() {
  engine::BuildScope scope;
  engine::Canvas* canvas = engine::kit::NewSceneCanvas("DebugCanvas", false, SortingOrder);
  engine::Transform* root = canvas->transform();

  // Off comes before AddComponent here and below, so each component is added to an object that is
  // already inactive.
  engine::GameObject* panel = Off(engine::Filling("DebugPanel", root)->gameObject());
  panel->AddComponent<TarsinExtra::DebugOnly>();
  Off(engine::Filling("QualityControl", root)->gameObject())->AddComponent<QualityControl>();

  engine::RectTransform* counter =
      engine::PlaceWithPivot(engine::NewRect("FrameCounter", root), kTopLeft, kCounterPosition, kCounterSize);
  engine::kit::AddLabel(counter, "", engine::TextRole::Body, engine::kit::Theme().colors.textOnColor);
  Off(counter->gameObject())->AddComponent<FrameCounter>();
  Off(engine::Filling("AdsConsole", root)->gameObject())->AddComponent<AdsConsole>();

#if WOODPIECE_DEBUG_OVERLAY
  // Both components must share this object, because DebugOverlay looks up its DebugUI with
  // GetComponent.
  engine::GameObject* overlay = Off(engine::GameObject::Create("DebugUI", root));
  overlay->AddComponent<DebugUI>();
  overlay->AddComponent<DebugOverlay>();
#endif

  auto* debugCanvas = canvas->gameObject()->AddComponent<DebugCanvas>();
  // Only the panel is handed over; ToggleQuality searches below the canvas for the quality control
  // itself.
  debugCanvas->debugPanel = panel;
  return debugCanvas;
}

}  // namespace DebugCanvasTemplate
