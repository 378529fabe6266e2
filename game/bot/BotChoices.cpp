#include "game/bot/BotChoices.h"

bool BotChoices::Chance(float probability) {
  // 24 bits: every float chance in [0, 1] compares exactly.
  constexpr float kScale = 1.0f / 16777216.0f;
  const float draw = static_cast<float>(generator_.NextUInt() >> 8) * kScale;
  return draw < probability;
}

int BotChoices::Below(int count) {
  if (count < 1) return 0;
  return generator_.Range(0, count);
}
