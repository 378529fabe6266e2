#pragma once
// DebugUI: the development build's cheat panel. Its buttons jump to a
// level, step the running level on, finish it and add gold; DebugOverlay
// draws it in the window. Only development builds compile it.
//
// Nothing happens when it is created: GameController's start decides
// whether it shows (TarsinExtra::DebugUtils::ToggleDebugUI).

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class DebugUI : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "DebugUI";
  static constexpr double CashStep = 5000;

  // The level field's text: a level number counted from 1.
  std::string playLevelInput;

  // The level index a typed level number plays: the decimal number (blanks
  // around it and a sign allowed) less one, at least 0; an empty field or
  // anything not a number counts as 0.
  static int LevelIndex(std::string_view text);

  void OnPlayPressed();
  void OnPlayBonusPressed();
  void OnReplayPressed();
  void OnNextPressed();
  void OnNextShapePressed();
  void OnAddCashPressed();
  void OnWinPressed();
  // Hides the panel until the game controller next starts.
  void OnClosePressed();
};
