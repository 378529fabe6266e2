/*
 * Applies the build's scene changes: one component empties a member, the other switches its object
 * off.
 */
#include "game/debug/BuildSteps.h"

#include "engine/core/GameObject.h"

void NullifyForBuild::OnPreprocessBuild() {
  target.Init();
  target.SetValue(BindingValue());
}

void DisableForBuild::OnPreprocessBuild() { gameObject()->SetActive(false); }
