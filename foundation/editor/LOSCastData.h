#pragma once
// The records of one line-of-sight cast: the cone swept and, per ray, how far
// it reaches before something blocks it.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace TarsinExtra {

struct LOSLine {
  float angle = 0;       // degrees about the cast's up axis, from -cone/2 to +cone/2
  float sweepRatio = 0;  // 0 for the first ray, 1 for the last
  engine::Vector3 start;
  engine::Vector3 farEnd;
  engine::Vector3 nearEnd;  // where the ray is blocked; farEnd when it is not
  float nearDistance = 0;
  bool isHitObstruct = false;
  engine::RaycastHit hitObstruct;  // the first obstruction, when isHitObstruct
  bool isHitTarget = false;
  engine::RaycastHit hitTarget;  // the first target before nearEnd, when isHitTarget
};

struct LOSCastData {
  struct ConeData {
    float angle = 0;  // degrees
    float distance = 0;
  };

  engine::Vector3 position;
  engine::Vector3 direction;
  engine::Vector3 up;
  ConeData coneData;
  std::vector<LOSLine> lines;  // in sweep order
};

}  // namespace TarsinExtra
