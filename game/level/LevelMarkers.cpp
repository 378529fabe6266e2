/*
 * Switches marker objects on or off, either by comparing a flag with the level's or the game's
 * state or by the level's phase; a marker without a game object does nothing.
 */
#include "game/level/LevelMarkers.h"

#include "engine/core/GameObject.h"

void LevelBasedActivator::Activate(bool levelIsSpecial) {
  if (engine::GameObject* go = gameObject()) go->SetActive(isSpecial == levelIsSpecial);
}

void GameModeBasedActivator::ActivateFromShop(bool gameHasShop) {
  if (!useShopMode) return;
  if (engine::GameObject* go = gameObject()) go->SetActive(gameHasShop == isShop);
}

void LevelPrestartDeactivator::OnLevelSetup() {
  if (engine::GameObject* go = gameObject()) go->SetActive(false);
}

void LevelPrestartDeactivator::OnPlayStart() {
  if (engine::GameObject* go = gameObject()) go->SetActive(true);
}
