#pragma once
// The one seedable random generator (xorshift128), read through static calls.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 0x2545F491u) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextUInt();
  float Value();                          // [0, 1], both ends included
  float Range(float min, float max);      // [min, max], both ends included
  int Range(int min, int max);            // [min, max); min when max <= min

 private:
  std::uint32_t s_[4];
};

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
  static RandomGenerator& Generator();
};

}  // namespace engine
