/*
 * Keeps one debug canvas across scene loads: Awake claims instance_ or destroys the newcomer, and
 * OnDestroy gives the claim up.
 */
#include "game/debug/DebugCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void DebugCanvas::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
}

void DebugCanvas::OnDestroy() {
  // A rejected duplicate is destroyed too; without this test it could clear the surviving canvas's
  // claim.
  if (instance_.get() == this) instance_.Reset();
}

void DebugCanvas::Show() { gameObject()->SetActive(true); }

void DebugCanvas::Hide() { gameObject()->SetActive(false); }

void DebugCanvas::ToggleQuality() {
  auto* quality = gameObject()->GetComponentInChildren<QualityControl>(true);
  if (!quality) return;
  engine::GameObject* object = quality->gameObject();
  object->SetActive(!object->activeSelf());
}
