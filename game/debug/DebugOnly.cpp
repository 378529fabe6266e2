/*
 * Destroys the object it sits on in builds other than development ones, except inside the editor.
 */
#include "game/debug/DebugOnly.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/debug/DevelopmentBuild.h"

namespace TarsinExtra {

void DebugOnly::Awake() {
  if constexpr (!kDevelopmentBuild) {
    if (!engine::Application::isEditor()) engine::Destroy(gameObject());
  }
}

}  // namespace TarsinExtra
