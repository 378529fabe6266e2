/*
 * Turns the scene into what a backend needs to draw one camera: a sorted list of draw items, a
 * snapshot of the camera and a single directional light. Build asks each visible renderer for its
 * mesh and adds one item per material slot that has something to draw. ResolveProperty is for
 * later, when an item's shader values are looked up. Items point to renderers, meshes and
 * materials without owning them, so these must outlive the list's use.
 */
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneQuery.h"

namespace engine {
namespace {

// From above and slightly in front of the viewer, warm and soft.
const SceneLighting kDaylight{Vector3(-0.25f, -0.85f, 0.45f).Normalized(), Color(1.0f, 0.96f, 0.9f) * 0.75f, false};

// Transparent items go far to near so that nearer ones blend over what lies behind; the others go
// near to far, so the depth test can reject hidden pixels early.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.queue >= RenderQueue::kTransparentQueueStart) return a.distance > b.distance;
  return a.distance < b.distance;
}

}  // namespace

void RenderList::Build(const Camera& camera) {
  items_.clear();
  CollectActiveComponents(renderers_, renderersVersion_);
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || !camera.DrawsLayer(r->gameObject()->layer())) continue;
    // Must come before the bounds are read, as a renderer may rebuild its mesh for this camera
    // here.
    const Mesh* mesh = r->PrepareMesh(camera);
    if (!mesh || mesh->vertexCount() == 0) continue;
    const Matrix4x4 model = r->drawMatrix();
    // Depth along the view direction, not straight-line distance: a centre 3 to the side and 4
    // ahead gives 4, and one behind the camera is negative.
    const float distance = Vector3::Dot(model.MultiplyPoint3x4(mesh->bounds().center) - eye, forward);
    const int draws = r->drawCount(*mesh);
    for (int d = 0; d < draws; ++d) {
      const Material* material = r->DrawMaterial(d);
      if (!material) continue;
      const int submesh = r->submeshForDraw(*mesh, d);
      // The slot number d stays in the item even when earlier slots were skipped, because
      // ResolveProperty finds the slot's block by it.
      if (mesh->GetTriangles(submesh).empty()) continue;
      items_.push_back({r, mesh, submesh, d, material, model, material->renderQueue(), r->sortingOrder(), distance});
    }
  }
  // Stable, so items that tie on queue, order and distance keep the order they were collected in.
  std::stable_sort(items_.begin(), items_.end(), DrawsBefore);
}

CameraView MakeCameraView(const Camera& camera) {
  CameraView v;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.position = camera.transform()->position();
  v.pixelRect = camera.pixelRect();
  v.target = camera.targetTexture();
  v.clearFlags = camera.clearFlags();
  v.background = camera.backgroundColor();
  return v;
}

SceneLighting FindSceneLighting(std::vector<Light*>& lights) {
  // For callers that keep no version between calls; each call starts from 0.
  std::uint64_t never = 0;
  return FindSceneLighting(lights, never);
}

SceneLighting FindSceneLighting(std::vector<Light*>& lights, std::uint64_t& version) {
  CollectActiveComponents(lights, version);
  const Light* best = nullptr;
  for (const Light* l : lights) {
    if (!l->isActiveAndEnabled() || l->type() != LightType::Directional) continue;
    // The strict comparison lets the first of equally bright lights win.
    if (!best || l->intensity() > best->intensity()) best = l;
  }
  if (!best) return kDaylight;
  const Color c = best->color() * best->intensity();
  // Intensity scales the colour but alpha is set back to 1: colour (1, 0.5, 0.5) at intensity 2
  // gives (2, 1, 1, 1).
  return {best->transform()->forward().Normalized(), Color(c.r, c.g, c.b, 1.0f), true};
}

// The first place that holds the name wins, from the slot's block through the renderer's and the
// intrinsic one to the material. A block that sets one name hides only that name.
const ShaderPropertyValue* ResolveProperty(const DrawItem& item, std::string_view name) {
  const Renderer& r = *item.renderer;
  if (const MaterialPropertyBlock* b = r.slotPropertyBlock(item.materialIndex))
    if (const ShaderPropertyValue* v = b->properties().Find(name)) return v;
  if (const MaterialPropertyBlock* b = r.rendererPropertyBlock())
    if (const ShaderPropertyValue* v = b->properties().Find(name)) return v;
  if (const MaterialPropertyBlock* b = r.intrinsicProperties())
    if (const ShaderPropertyValue* v = b->properties().Find(name)) return v;
  return item.material->FindValue(name);
}

}  // namespace engine
