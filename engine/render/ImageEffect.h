#pragma once
// ImageEffect: a behaviour on a camera's object that reworks every picture
// the camera draws. With one or more switched on, the camera draws into an
// image of its pixel rect's size instead of its target; each effect, in
// component order, gets that picture as `source` and writes `destination`:
// the next effect's source, or for the last one the camera's own target
// (null: the screen), where the picture lands in the camera's pixel rect.
// An effect that writes nothing leaves its destination as it was. Cameras
// without effects draw straight into their targets as before.

#include "engine/core/Behaviour.h"

namespace engine {

class Material;
class RenderTexture;

class ImageEffect : public Behaviour {
 public:
  virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

// Copies source onto destination (null: the screen) as one full-screen
// pass through `material`, whose shader reads the source as its _MainTex;
// a shader without _MainTex ("Unlit/Color") tints instead: the copy times
// the shader's colour. Without a material the copy is unchanged. Inside an
// effect, a blit onto the camera's own target fills the camera's pixel
// rect; elsewhere it fills the whole destination. Nothing happens without
// a render backend, or when source and destination are the same picture.
void Blit(RenderTexture& source, RenderTexture* destination, const Material* material = nullptr);

}  // namespace engine
