#pragma once
// Operations on user-interface rectangles, sprites and camera views:
// world centre and box of a rectangle, its screen rectangle, filling the
// parent, sprite rectangles and the corners of a camera's view.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider2D;
class Camera;
class RectTransform;
class Sprite;
}  // namespace engine

namespace TarsinExtra::ObjectExtensions {

// The midpoint of the bottom-left and top-right world corners.
engine::Vector3 GetWorldCenter(const engine::RectTransform* rect);
// The axis-aligned box around the four world corners.
engine::Bounds GetWorldBounds(const engine::RectTransform* rect);
// The rectangle in screen pixels under its canvas (found among its
// ancestors, itself included); the zero rectangle without a canvas.
engine::Rect GetScreenRect(const engine::RectTransform* rect);

// Anchors (0, 0) to (1, 1), both offsets 0, pivot (0.5, 0.5): the rectangle
// covers its parent.
engine::RectTransform* SetFullParent(engine::RectTransform* rect);
// Anchors (0, 0) to (1, 1) only.
engine::RectTransform* SetFullParentAnchor(engine::RectTransform* rect);
void SetPivot(engine::RectTransform* rect, float x, float y);

// The sprite's rectangle as fractions of its texture's width and height.
engine::Rect LocalTextureRect(const engine::Sprite* sprite);
// The sprite's size in world units.
engine::Vector2 ObjectSize(const engine::Sprite* sprite);

// The corners of a 2D box collider in its object's space and in the world:
// its box (the sprite's size instead when it tiles automatically over a
// sprite renderer) centred on its offset; bottom-left, top-left, top-right,
// bottom-right. All zero without a collider.
std::array<engine::Vector3, 4> GetLocalCorners(const engine::BoxCollider2D* collider);
std::array<engine::Vector3, 4> GetWorldCorners(const engine::BoxCollider2D* collider);

// The world corners of the camera's view at `distance` in front of it:
// bottom-left, top-left, top-right, bottom-right.
std::array<engine::Vector3, 4> GetWorldCorners(const engine::Camera* camera, float distance);

}  // namespace TarsinExtra::ObjectExtensions
