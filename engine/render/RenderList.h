#pragma once
// What one camera draws: the enabled renderers on active objects whose
// layer the camera sees, one item per material slot, in drawing order.
// Queues ascend; within the opaque queues items go by sorting order, then
// near to far (fewer hidden pixels shaded); within the transparent queues
// by sorting order, then far to near (so blending composes). Ties keep
// hierarchy order.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

class Light;
class Material;
class Mesh;
class Renderer;
class RenderTexture;

struct DrawItem {
  Renderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  int submesh = 0;
  int materialIndex = 0;
  const Material* material = nullptr;
  Matrix4x4 model;
  int queue = 0;
  int sortingOrder = 0;
  float distance = 0;  // of the bounds' centre, along the camera's forward
};

// A camera as a backend draws it.
struct CameraView {
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 position;
  Rect pixelRect;
  RenderTexture* target = nullptr;  // null: the screen
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color background;
};

// The light the built-in shaders read.
struct SceneLighting {
  Vector3 direction;  // the way the light travels, normalised
  Color color;        // colour times intensity
  bool fromScene = false;
};

class RenderList {
 public:
  void Build(const Camera& camera);
  std::span<const DrawItem> items() const { return items_; }

 private:
  std::vector<Renderer*> renderers_;  // walked again only after the hierarchy changed
  std::uint64_t renderersVersion_ = 0;
  std::vector<DrawItem> items_;
};

CameraView MakeCameraView(const Camera& camera);

// The strongest enabled directional light, else the default daylight.
// scratch holds the lights found, kept by the caller between frames; with
// a version (SceneQuery.h) the scene is walked again only after a change.
SceneLighting FindSceneLighting(std::vector<Light*>& scratch);
SceneLighting FindSceneLighting(std::vector<Light*>& scratch, std::uint64_t& version);

// The value a draw reads for a property: the slot's property block, the
// renderer's, the renderer's own values, the material's, the shader's
// default; null when none has it.
const ShaderPropertyValue* ResolveProperty(const DrawItem& item, std::string_view name);

}  // namespace engine
