#pragma once
// The corner widgets of the interface kit for coins and keys. Nothing in the
// game feeds them yet (coins and chest keys are not kept: GamePrefs Coin is
// always 0 and nothing writes ChestKeys); they stand ready for a screen that
// shows them.
//
//   CoinCorner         a coin count that runs from the shown value to the
//                      target at runSpeed per second, never longer than
//                      maxRunTime
//   CommonRightCorner  shows its coin and key parts by two switches
//   KeyCorner          one image per key slot, on for the keys held

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/AbstractTextSetter.h"

namespace TarsinExtra {

class CoinCorner : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<AbstractTextSetter> coinText;
  float runSpeed = 20;      // coins per second
  float maxRunTime = 1.5f;  // seconds
  int targetCoin = 0;

  float DisplayCoin() const { return displayCoin_; }
  // Stores the value and shows it taken to the nearest integer.
  void SetDisplayCoin(float value);

  // Stops a running count and shows the count (GamePrefs Coin without one) at once.
  void ResetValue(std::optional<int> count = std::nullopt);
  // Adds delta to the target and counts the display there.
  void ShiftCoin(int delta);
  bool IsRunning() const;

  void OnDestroy() override;

 private:
  float displayCoin_ = 0;
};

class CommonRightCorner : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::GameObject> keys;
  bool coinsOn = true;
  bool keysOn = true;

  // coin shown exactly when coinsOn, keys exactly when keysOn.
  void Refresh();
  void OnEnable() override { Refresh(); }
};

class KeyCorner : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> images;
  engine::Ref<engine::Sprite> onSprite;
  engine::Ref<engine::Sprite> offSprite;
  engine::Color onColor = engine::Color::white;
  engine::Color offColor = engine::Color::white;

  // Image i gets the on look when i < count (GamePrefs ChestKeys without one).
  void Refresh(std::optional<int> count = std::nullopt);
  // Lays the corner's rectangle out at once.
  void RebuildLayout();
};

}  // namespace TarsinExtra
