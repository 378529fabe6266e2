#pragma once
// Rotator: turns its object by rotary * speed * 100 Euler degrees per
// second of game time, about its own axes.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Rotator : public engine::Behaviour {
 public:
  float speed = 0;
  engine::Vector3 rotary;

  void Update() override;
};
