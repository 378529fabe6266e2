#pragma once
// ButtonWatchAdsToGetGold: the colour shop's video button. It shows the
// reward ("+$" and GameConfig shopAdsCash) and, pressed, asks for a
// rewarded video; a press less than PressInterval seconds (unscaled engine
// time) after the last accepted one is ignored, so a double tap makes one
// request. A completed video adds shopAdsCash to the gold, saves the data
// file at once and sends ten coins from the button to the cash counter,
// over the popups. The reward is paid even when the button has gone
// meanwhile (the coins then fly from nowhere: none are sent).

#include "engine/ui/Text.h"
#include "framework/uikit/RippleBase.h"

class ButtonWatchAdsToGetGold : public RippleButton {
 public:
  static constexpr float PressInterval = 1.0f;
  static constexpr int kCoinCount = 10;

  engine::Text* costView = nullptr;
  // Seconds of the engine's unscaled clock at the last accepted press; -1
  // before the first one of a switch-on.
  float lastPressedTime = -1;

  void OnEnable() override;
  void OnClicked() override;

  // The completion of a watched video.
  static void GiveReward(ButtonWatchAdsToGetGold* button);
};
