#pragma once
// GameLostUI: a lost screen that the game never shows (a level cannot be
// lost); kept as a screen so the controller's lists hold it.

#include "game/screens/UIBase.h"

class GameLostUI : public UIBase<GameLostUI> {
 public:
  void OnRestartPressed() {}
};
