/*
 * Decides which cameras draw and in what order, and converts points between world, camera,
 * viewport and screen space. The pixel side starts from pixelRect, the normalised rect clipped to
 * the target; the aspect follows from it unless set. Projection and viewport conversions use that
 * same aspect, so they stay each other's inverse. Conversions between world and screen go through
 * viewport space. Matrices are worked out anew on each call from the transform and the fields, so
 * no setter has to refresh anything.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneQuery.h"

namespace engine {

Camera* Camera::main() {
  std::vector<Camera*> cameras;
  CollectActiveComponents(cameras);
  for (Camera* c : cameras)
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  CollectActiveComponents(cameras);
  std::erase_if(cameras, [](const Camera* c) { return !c->isActiveAndEnabled(); });
  SortCamerasForDrawing(cameras);
  return cameras;
}

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. With mask 5 (bits 0 and 2), layer 2 gives 5 >> 2 = 1, drawn; layer 1 gives
// 2, whose low bit is 0, not drawn.
bool Camera::DrawsLayer(int layer) const {
  if (layer < 0 || layer > 31) return false;
  return (cullingMask_ >> static_cast<unsigned>(layer) & 1u) != 0;
}

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  const int h = pixelHeight();
  // A pixel rect without height gives 1 instead of a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::SetAspect(float value) {
  aspect_ = value;
  aspectSet_ = true;
}

void Camera::SetTargetTexture(RenderTexture* texture) { target_ = texture; }

int Camera::targetWidth() const {
  const RenderTexture* t = target_.get();
  return t ? t->width() : Screen::width();
}

int Camera::targetHeight() const {
  const RenderTexture* t = target_.get();
  return t ? t->height() : Screen::height();
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetWidth());
  const float h = static_cast<float>(targetHeight());
  const float x0 = Mathf::Clamp01(rect_.xMin());
  const float y0 = Mathf::Clamp01(rect_.yMin());
  // The far edges are held between the near edge and 1, so a rect reaching outside the target is
  // cut, not moved, and its size is never negative. On a target 800 wide, x -0.5 with width 1
  // becomes pixels 0 to 400.
  const float x1 = Mathf::Clamp(rect_.xMax(), x0, 1.0f);
  const float y1 = Mathf::Clamp(rect_.yMax(), y0, 1.0f);
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width()); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Unit scale in place of the transform's own, so scaling the camera's object does not stretch
  // the view.
  const Matrix4x4 pose = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
  // The flip comes after the inverse pose: a point 5 units along forward ends at z = -5.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic_) {
    const float h = orthographicSize_;
    return Matrix4x4::Ortho(-h * a, h * a, -h, h, near_, far_);
  }
  return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

// Undoes the projection from the view's half size at distance z. With a 90 degree field of view,
// aspect 1 and z = 10, half the height is 10, so viewport (1, 0.5) gives (10, 0, -10). In
// orthographic mode z does not affect x and y.
Vector3 Camera::ViewportToCameraSpace(Vector3 viewport) const {
  const float a = aspect();
  const float halfHeight =
      orthographic_ ? orthographicSize_ : Mathf::Tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * viewport.z;
  const float halfWidth = halfHeight * a;
  return {(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, -viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraSpace(viewport));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
  // A point in the camera's own plane has no projection; keep it finite.
  const float w = clip.w != 0.0f ? clip.w : 1e-7f;
  // Maps clip space's -1..1 to 0..1. The returned z is the distance along forward, not a depth
  // buffer value, and is negative behind the camera; ViewportToWorldPoint needs it in this form.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // An empty pixel rect divides by 1, which keeps the result finite.
  const float w = r.width() > 0 ? r.width() : 1.0f;
  const float h = r.height() > 0 ? r.height() : 1.0f;
  return {(screen.x - r.x()) / w, (screen.y - r.y()) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  return {r.x() + viewport.x * r.width(), r.y() + viewport.y * r.height(), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, near_));
  if (orthographic_) return Ray(origin, transform()->forward());
  // Perspective rays fan out from the camera's position, so the direction is the near-plane point
  // minus that position; this needs a near distance other than zero.
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::array<Vector3, 4> Camera::CalculateFrustumCorners(const Rect& viewport, float z) const {
  const std::array<Vector2, 4> corners = {Vector2(viewport.xMin(), viewport.yMin()),
                                          Vector2(viewport.xMin(), viewport.yMax()),
                                          Vector2(viewport.xMax(), viewport.yMax()),
                                          Vector2(viewport.xMax(), viewport.yMin())};
  std::array<Vector3, 4> out;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector3 c = ViewportToCameraSpace(Vector3(corners[i].x, corners[i].y, z));
    out[i] = Vector3(c.x, c.y, -c.z);  // camera space looks down -z; the transform's local space along +z
  }
  return out;
}

void Camera::Render() {
  if (RenderBackend* backend = RenderBackend::Current()) backend->RenderCamera(*this);
}

void SortCamerasForDrawing(std::vector<Camera*>& cameras) {
  // The target test must come before depth, which then only orders cameras within a group: a
  // texture camera at depth 5 still draws before a screen camera at depth -1.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = a->targetTexture() != nullptr;
    const bool bTexture = b->targetTexture() != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->depth() < b->depth();
  });
}

}  // namespace engine
