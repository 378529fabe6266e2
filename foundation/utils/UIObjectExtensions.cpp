/*
 * Measures and lays out rectangles, sprites, colliders and camera views through stateless
 * functions. Each takes a pointer that may be null and then returns a zero or default result, or
 * does nothing. The rectangle queries all start from the world corners and rely on index 0 being
 * bottom-left and index 2 its diagonal opposite.
 */
#include "foundation/utils/UIObjectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace TarsinExtra::ObjectExtensions {

engine::Vector3 GetWorldCenter(const engine::RectTransform* rect) {
  if (!rect) return engine::Vector3::zero;
  const auto corners = rect->GetWorldCorners();
  // Halfway along a diagonal is the centre even of a rotated rectangle: (0, 0) and (4, 2) give (2,
  // 1).
  return (corners[0] + corners[2]) * 0.5f;
}

engine::Bounds GetWorldBounds(const engine::RectTransform* rect) {
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();
  // The box starts as a point on the first corner; starting from a default box could drag the
  // origin into the result.
  engine::Bounds box(corners[0], engine::Vector3::zero);
  for (const engine::Vector3& corner : corners) box.Encapsulate(corner);
  return box;
}

engine::Rect GetScreenRect(const engine::RectTransform* rect) {
  if (!rect) return {};
  const engine::Canvas* canvas = rect->GetComponentInParent<engine::Canvas>();
  if (!canvas) return {};
  // Corners (100, 50) and (300, 90) give position (100, 50) and size (200, 40).
  const auto corners = rect->GetWorldCorners();
  // Screen-space overlay, the one render mode canvases have: world units
  // under a canvas are screen pixels.
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

engine::RectTransform* SetFullParent(engine::RectTransform* rect) {
  if (!rect) return nullptr;
  // The pivot first: it keeps the rectangle in place, so the zero offsets
  // set after it are the final ones.
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's corners, zero offsets lay the edges exactly on the parent's
  // edges.
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return rect;
}

// Offsets and pivot are not set here, so this alone does not promise that the rectangle fills its
// parent.
engine::RectTransform* SetFullParentAnchor(engine::RectTransform* rect) {
  if (rect) rect->SetAnchors({0, 0}, {1, 1});
  return rect;
}

void SetPivot(engine::RectTransform* rect, float x, float y) {
  if (rect) rect->SetPivot({x, y});
}

engine::Rect LocalTextureRect(const engine::Sprite* sprite) {
  if (!sprite || !sprite->texture()) return {};
  const auto w = static_cast<float>(sprite->texture()->width());
  const auto h = static_cast<float>(sprite->texture()->height());
  const engine::Rect& r = sprite->textureRect();
  // In a 128 by 64 texture, the pixel rectangle (64, 0, 32, 32) becomes (0.5, 0, 0.25, 0.5).
  return {r.x() / w, r.y() / h, r.width() / w, r.height() / h};
}

engine::Vector2 ObjectSize(const engine::Sprite* sprite) {
  if (!sprite) return engine::Vector2::zero;
  // A 200 by 100 pixel sprite at 100 pixels per unit measures 2 by 1; no object scale is applied.
  return sprite->rect().size() / sprite->pixelsPerUnit();
}

std::array<engine::Vector3, 4> GetLocalCorners(const engine::BoxCollider2D* collider) {
  if (!collider) return {};
  return collider->localCorners();
}

std::array<engine::Vector3, 4> GetWorldCorners(const engine::BoxCollider2D* collider) {
  std::array<engine::Vector3, 4> corners = GetLocalCorners(collider);
  // The zero corners are already in place for null; the check protects the transform access below.
  if (!collider) return corners;
  for (engine::Vector3& corner : corners) corner = collider->transform()->TransformPoint(corner);
  return corners;
}

std::array<engine::Vector3, 4> GetWorldCorners(const engine::Camera* camera, float distance) {
  std::array<engine::Vector3, 4> corners{};
  if (!camera) return corners;
  if (camera->orthographic()) {
    // The order matches the other corner functions, and z carries the distance from the camera.
    const engine::Vector3 viewport[4] = {{0, 0, distance}, {0, 1, distance}, {1, 1, distance}, {1, 0, distance}};
    for (int k = 0; k < 4; ++k) corners[static_cast<std::size_t>(k)] = camera->ViewportToWorldPoint(viewport[k]);
    return corners;
  }
  corners = camera->CalculateFrustumCorners(engine::Rect(0, 0, 1, 1), distance);
  // Frustum corners are in the camera's own space and still need its transform, unlike the
  // viewport results returned above.
  for (engine::Vector3& corner : corners) corner = camera->transform()->TransformPoint(corner);
  return corners;
}

}  // namespace TarsinExtra::ObjectExtensions
