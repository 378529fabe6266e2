#pragma once
// The level markers: components that the level root finds below itself
// (switched-off ones included, where it says so) and switches while it sets
// up and starts a level. They hold no state beyond their fields.
//
//   LevelBasedActivator       on exactly when isSpecial equals the level's
//   GameModeBasedActivator    when useShopMode: on exactly when the game has
//                             the workshop and isShop agree; otherwise untouched
//   LevelPrestartDeactivator  off from setup until play starts

#include "engine/core/Behaviour.h"

class LevelBasedActivator : public engine::Behaviour {
 public:
  bool isSpecial = false;

  // Switches its object on exactly when isSpecial equals levelIsSpecial.
  void Activate(bool levelIsSpecial);
};

class GameModeBasedActivator : public engine::Behaviour {
 public:
  bool useShopMode = false;
  bool isShop = false;

  void ActivateFromShop(bool gameHasShop);
};

class LevelPrestartDeactivator : public engine::Behaviour {
 public:
  // At setup: its object off.
  void OnLevelSetup();
  // When play starts: its object on.
  void OnPlayStart();
};
