#pragma once
// A plain two-float record that serialisers can store, convertible to and
// from the engine's vector.

#include "engine/math/Vector2.h"

namespace TarsinExtra {

struct SerializableVector2 {
  float x = 0;
  float y = 0;

  SerializableVector2() = default;
  SerializableVector2(const engine::Vector2& v) : x(v.x), y(v.y) {}  // NOLINT(google-explicit-constructor)
  engine::Vector2 Vector2() const { return {x, y}; }
  operator engine::Vector2() const { return {x, y}; }  // NOLINT(google-explicit-constructor)
};

}  // namespace TarsinExtra
