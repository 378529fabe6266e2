#pragma once
// Camera: looks along its transform's forward (+z) and draws the renderers
// whose layer is in its culling mask, into the screen or into a render
// texture. Screen coordinates are pixels with the origin at the bottom
// left; a screen point's z is the distance in front of the camera along its
// forward. Viewport coordinates run 0..1 over the camera's pixel rect.
//
// Every enabled camera draws once a frame: those with a target texture
// first, then the screen's, each group by ascending depth. Render() draws
// one camera at once, even a disabled one.

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera in the loaded scenes, in drawing order.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float value) { orthographicSize_ = value; }
  // Vertical, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetNearClipPlane(float value) { near_ = value; }
  void SetFarClipPlane(float value) { far_ = value; }

  // Width over height: the pixel rect's unless set; ResetAspect goes back.
  float aspect() const;
  void SetAspect(float value);
  void ResetAspect() { aspectSet_ = false; }

  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }
  float depth() const { return depth_; }
  void SetDepth(float value) { depth_ = value; }
  // Bit n set: objects on layer n are drawn (DrawsLayer(n)).
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool DrawsLayer(int layer) const;

  RenderTexture* targetTexture() const { return target_.get(); }
  void SetTargetTexture(RenderTexture* texture);
  // Normalised part of the target to draw into.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& value) { rect_ = value; }
  // The target's size in pixels: the texture's, else the screen's.
  int targetWidth() const;
  int targetHeight() const;
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World to camera space (right-handed, looking down -z, as the projection expects).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  // The four corners (bottom left, top left, top right, bottom right) of the
  // viewport part at distance z, in the camera's local space.
  std::array<Vector3, 4> CalculateFrustumCorners(const Rect& viewport, float z) const;

  // Draws now, into the target texture or the screen.
  void Render();

 private:
  Vector3 ViewportToCameraSpace(Vector3 viewport) const;

  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  float aspect_ = 1;
  bool aspectSet_ = false;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_ = Color(0.19215687f, 0.3019608f, 0.4745098f, 0.0f);
  float depth_ = 0;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  Ref<RenderTexture> target_;
  Rect rect_ = Rect(0, 0, 1, 1);
};

// Drawing order: cameras with a target texture first, then by ascending depth
// (ties keep their order).
void SortCamerasForDrawing(std::vector<Camera*>& cameras);

}  // namespace engine
