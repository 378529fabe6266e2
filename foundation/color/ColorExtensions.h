#pragma once
// Small operations on colours, as free functions.

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace TarsinExtra::ColorExtensions {

// Red, green and blue equal, and alpha too when withAlpha.
constexpr bool Compare(engine::Color32 c1, engine::Color32 c2, bool withAlpha = true) {
  return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b && (!withAlpha || c1.a == c2.a);
}

constexpr engine::Color SetAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace TarsinExtra::ColorExtensions
