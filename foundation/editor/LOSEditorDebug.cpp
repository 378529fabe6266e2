/*
 * Drives the object's LOSCaster from Update, baking before rendering so that the frame shows the
 * fresh mesh.
 */
#include "foundation/editor/LOSEditorDebug.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace TarsinExtra {

LOSCaster* LOSEditorDebug::caster() {
  if (!caster_) caster_ = GetComponent<LOSCaster>();
  return caster_.get();
}

void LOSEditorDebug::Update() {
  if (!isOn) return;
  LOSCaster* eye = caster();
  if (!eye) return;
  const bool playing = !engine::Application::isEditor();
  if (!inGame && playing) return;
  const engine::Transform* t = transform();
  // The height is measured along the object's own up, so tilting the object also shifts the eye
  // sideways.
  eye->CastAndBake(t->position() + t->up() * eyeHeight, t->forward(), t->up());
  eye->Render();
}

}  // namespace TarsinExtra
