#pragma once
// CameraMaintainer: keeps a reference area in view whatever the screen's
// aspect. By default the camera shows at least the reference width and
// height (widening the vertical view on narrow screens); with isMax the
// values are upper limits instead.
//
// The fitter works on any camera component that satisfies FittableCamera;
// CameraMaintainer is the one for the engine's camera.

#include <cmath>
#include <concepts>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace TarsinExtra {

template <class T>
concept FittableCamera = requires(T& camera, float value) {
  { camera.orthographic() } -> std::convertible_to<bool>;
  { camera.aspect() } -> std::convertible_to<float>;  // width / height
  camera.SetOrthographicSize(value);                  // half the visible height
  camera.SetFieldOfView(value);                       // vertical, in degrees
};

struct CameraFit {
  engine::Vector2 orthoSize{9, 16};
  engine::Vector2 perspFOV{40, 60};
  bool isMax = false;

  // The orthographic size and vertical field of view for an aspect; none
  // when the aspect is 0 or not a number (the camera is left as it is).
  std::optional<float> OrthographicSize(float aspect) const {
    if (!Usable(aspect)) return std::nullopt;
    return Pick(orthoSize.y, orthoSize.x / aspect);
  }
  std::optional<float> FieldOfView(float aspect) const {
    if (!Usable(aspect)) return std::nullopt;
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    const double halfWidth = std::tan(static_cast<double>(perspFOV.x) * kDegToRad / 2.0);
    const auto candidate = static_cast<float>(2.0 * std::atan(halfWidth / aspect) / kDegToRad);
    return Pick(perspFOV.y, candidate);
  }

 private:
  static bool Usable(float aspect) { return aspect == aspect && aspect != 0; }
  float Pick(float reference, float candidate) const {
    return isMax ? std::fmin(reference, candidate) : std::fmax(reference, candidate);
  }
};

template <FittableCamera TCamera>
class CameraMaintainerOf : public engine::Behaviour {
 public:
  engine::Vector2 orthoSize{9, 16};
  engine::Vector2 perspFOV{40, 60};
  bool isMax = false;

  // The camera of this object, looked up once and kept.
  TCamera* cam() {
    if (!_cam) _cam = GetComponent<TCamera>();
    return _cam.get();
  }

  void MaintainCamera() {
    TCamera* camera = cam();
    if (!camera) return;
    const CameraFit fit{orthoSize, perspFOV, isMax};
    const float aspect = camera->aspect();
    if (camera->orthographic()) {
      if (const auto size = fit.OrthographicSize(aspect)) camera->SetOrthographicSize(*size);
    } else {
      if (const auto fov = fit.FieldOfView(aspect)) camera->SetFieldOfView(*fov);
    }
  }

  void Awake() override { MaintainCamera(); }
  void OnEnable() override { MaintainCamera(); }

 private:
  engine::Ref<TCamera> _cam;
};

// The fitter of the engine's cameras.
using CameraMaintainer = CameraMaintainerOf<engine::Camera>;

}  // namespace TarsinExtra
