/*
 * Each button press is passed on to the current GameController, and does nothing when none exists;
 * adding gold goes straight to the settings and so works without one. The level field's text is
 * parsed when play is pressed, never while it is typed, and bad input falls back to the first
 * level. Closing switches off the panel's own object.
 */
#include "game/debug/overlay/DebugUI.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "framework/settings/Settings.h"
#include "game/flow/GameController.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number that fits an int; 0 for anything else.
int ParseOrZero(std::string_view text) {
  text = Trimmed(text);
  // std::from_chars takes a minus but no plus, so one plus is dropped here. "+7" reads as 7, while
  // "+-7" keeps its plus and ends as 0.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text and overflow are rejected too: "12a" gives 0, not 12.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

GameController* Game() { return GameController::Current(); }

}  // namespace

int DebugUI::LevelIndex(std::string_view text) {
  const int level = ParseOrZero(text);
  // A level below 1 (INT_MIN among them) plays the first.
  return level <= 1 ? 0 : level - 1;
}

void DebugUI::OnPlayPressed() {
  if (GameController* game = Game()) game->DebugPlay(LevelIndex(playLevelInput));
}

void DebugUI::OnPlayBonusPressed() {
  if (GameController* game = Game()) game->DebugPlayBonus();
}

void DebugUI::OnReplayPressed() {
  if (GameController* game = Game()) game->DebugReplay();
}

void DebugUI::OnNextPressed() {
  if (GameController* game = Game()) game->DebugNext();
}

void DebugUI::OnNextShapePressed() {
  if (GameController* game = Game()) game->DebugNextShape();
}

void DebugUI::OnAddCashPressed() { Vantle::Settings::AddGold(CashStep); }

void DebugUI::OnWinPressed() {
  if (GameController* game = Game()) game->DebugWin();
}

void DebugUI::OnClosePressed() { gameObject()->SetActive(false); }
