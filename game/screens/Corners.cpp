/*
 * Runs the coin count and redraws the coin and key displays. A coin change moves the target at
 * once, while a tween carries the shown value after it through SetDisplayCoin. The tween bears the
 * corner itself as its id, which is how a reset, a new shift and destruction find it and stop it.
 */
#include "game/screens/Corners.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "workpiece/GamePrefs.h"

namespace TarsinExtra {

// ---- CoinCorner ---------------------------------------------------------------------

void CoinCorner::SetDisplayCoin(float value) {
  displayCoin_ = value;
  if (coinText) coinText->Set(engine::Mathf::RoundToInt(value));
}

void CoinCorner::ResetValue(std::optional<int> count) {
  // A run left alive would overwrite the reset value on its next step.
  engine::tweens::Kill(this);
  targetCoin = count.value_or(GamePrefs::Coin());
  SetDisplayCoin(static_cast<float>(targetCoin));
}

// The distance is taken from the shown value, not the old target, so shifts made during a run add
// up. At speed 20, a gap of 10 takes 0.5 s; a gap of 100 would take 5 s and is cut to 1.5 s.
void CoinCorner::ShiftCoin(int delta) {
  targetCoin += delta;
  const float distance = std::abs(static_cast<float>(targetCoin) - displayCoin_);
  // A speed of zero or less would never arrive: the longest run stands in.
  const float duration = runSpeed > 0 ? std::min(maxRunTime, distance / runSpeed) : maxRunTime;
  engine::tweens::Kill(this);
  engine::tweens::To<float>([this] { return displayCoin_; }, [this](const float& v) { SetDisplayCoin(v); },
                            static_cast<float>(targetCoin), duration)
      .SetId(this);
}

bool CoinCorner::IsRunning() const { return engine::tweens::IsTweening(this); }

void CoinCorner::OnDestroy() { engine::tweens::Kill(this); }

// ---- CommonRightCorner ------------------------------------------------------------------

void CommonRightCorner::Refresh() {
  if (coin) coin->SetActive(coinsOn);
  if (keys) keys->SetActive(keysOn);
}

// ---- KeyCorner ----------------------------------------------------------------------------

void KeyCorner::Refresh(std::optional<int> count) {
  const int keysHeld = count.value_or(GamePrefs::ChestKeys());
  for (std::size_t i = 0; i < images.size(); ++i) {
    engine::Image* image = images[i].get();
    if (!image) continue;
    // With 2 keys held, slots 0 and 1 are on; a count beyond the last slot turns them all on.
    const bool on = static_cast<int>(i) < keysHeld;
    image->sprite = on ? onSprite : offSprite;
    image->color = on ? onColor : offColor;
  }
}

void KeyCorner::RebuildLayout() {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace TarsinExtra
