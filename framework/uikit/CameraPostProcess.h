#pragma once
// CameraPostProcess: on a camera's object, copies every picture the camera
// draws to its output through `material` while `isOn` is set and a
// material is given, and unchanged otherwise (a full-screen effect a scene
// can switch without code).

#include "engine/core/Ref.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

namespace TarsinExtra {

class CameraPostProcess : public engine::ImageEffect {
 public:
  bool isOn = false;
  engine::Ref<engine::Material> material;

  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;
};

}  // namespace TarsinExtra
