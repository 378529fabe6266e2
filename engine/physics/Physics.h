#pragma once
// Ray casts against the colliders of the current engine's scenes (the
// loaded ones, then the one kept across loads). A cast considers enabled
// colliders on active objects whose layer is in the mask, and reports the
// nearest hit within maxDistance; among equally near hits the collider met
// first in scene order wins. A ray without direction, or a negative or NaN
// distance, hits nothing.

#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  static constexpr int AllLayers = -1;
  // Every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << LayerMask::IgnoreRaycast);

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);

  // Every collider the ray hits (one hit each), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers);
  // The nearest results.size() hits, nearest first, without allocating; the count.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers);

  // Anything between the two points.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int layerMask = DefaultRaycastLayers);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
