/*
 * Runs ray casts by walking the object trees of the scenes and asking each eligible collider in
 * turn. The forms differ in what they do with a collider's hit: keep the nearest, gather and sort
 * them all, or insert them into a fixed span. The remaining overloads and the line casts forward
 * to the nearest-hit form. No list of colliders is kept between casts, so the cost grows with the
 * number of active objects.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

template <class F>
void VisitColliders(GameObject& object, F& visit) {
  // Stopping here prunes the whole subtree, so children of an inactive object are skipped even
  // when they are active themselves.
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    auto* collider = ComponentCast<Collider>(component.get());
    if (collider && !collider->destroying() && collider->isActiveAndEnabled()) visit(*collider);
  }
  for (const auto& child : object.children()) VisitColliders(*child, visit);
}

// Walks the scenes without building a list of them: casts run every frame.
template <class F>
void ForEachCollider(int layerMask, F&& visit) {
  Engine* engine = Engine::TryGet();
  if (!engine) return;
  const LayerMask mask(layerMask);
  auto inMask = [&](Collider& collider) {
    if (mask.Contains(collider.layer())) visit(collider);
  };
  SceneManager& scenes = engine->scenes();
  auto walk = [&](const Scene* scene) {
    if (!scene) return;
    for (const auto& root : scene->roots()) VisitColliders(*root, inMask);
  };
  for (int i = 0; i < scenes.sceneCount(); ++i) walk(scenes.GetSceneAt(i));
  walk(scenes.persistentScene());
}

// Checked before the walk, so an unusable ray costs no scene traversal. NaN fails both
// comparisons.
bool Castable(const Ray& ray, float maxDistance) {
  return maxDistance >= 0 && ray.direction.SqrMagnitude() > 0;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  if (!Castable(ray, maxDistance)) return false;
  bool found = false;
  // Shrinks with each accepted hit, so later colliders are searched no farther than the best so
  // far.
  float nearest = maxDistance;
  RaycastHit candidate;
  ForEachCollider(layerMask, [&](Collider& collider) {
    if (!collider.Raycast(ray, candidate, nearest)) return;
    // A tie keeps the earlier collider. The found test lets a first hit at exactly maxDistance
    // through, since it is not nearer than the starting limit.
    if (found && !(candidate.distance < nearest)) return;
    // Copied on acceptance alone, so the caller's hit keeps its old value when the cast finds
    // nothing.
    hit = candidate;
    nearest = candidate.distance;
    found = true;
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  if (!Castable(ray, maxDistance)) return hits;
  RaycastHit candidate;
  ForEachCollider(layerMask, [&](Collider& collider) {
    if (collider.Raycast(ray, candidate, maxDistance)) hits.push_back(candidate);
  });
  // Stable, so hits at equal distance stay in scene order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask) {
  if (results.empty() || !Castable(ray, maxDistance)) return 0;
  int count = 0;
  const int capacity = static_cast<int>(results.size());
  RaycastHit candidate;
  ForEachCollider(layerMask, [&](Collider& collider) {
    if (!collider.Raycast(ray, candidate, maxDistance)) return;
    // Insertion into the sorted results; the farthest falls off when full.
    int at = count;
    while (at > 0 && candidate.distance < results[static_cast<std::size_t>(at - 1)].distance) --at;
    // The span is full and this hit is no nearer than its last entry.
    if (at >= capacity) return;
    // Shifts from the back so no entry is overwritten before it is copied. With capacity 3 and
    // distances 2, 5, 9, a hit at 4 gets at = 1: 5 moves over 9, 4 takes its place, and count
    // stays 3.
    for (int i = std::min(count, capacity - 1); i > at; --i)
      results[static_cast<std::size_t>(i)] = results[static_cast<std::size_t>(i - 1)];
    results[static_cast<std::size_t>(at)] = candidate;
    count = std::min(count + 1, capacity);
  });
  return count;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask) {
  const Vector3 span = end - start;
  const float length = span.Magnitude();
  // Coinciding points leave no direction to cast along; a NaN length is refused too.
  if (!(length > 0)) return false;
  // The length is the reach, so colliders beyond end are not reported.
  return Raycast(Ray(start, span), hit, length, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask);
}

}  // namespace engine
