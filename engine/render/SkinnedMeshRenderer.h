#pragma once
// SkinnedMeshRenderer: draws a shared mesh deformed by its blend shapes. The
// weights (0..100, clamped; NaN reads as 0) belong to the renderer; the
// deformed copy is blended on the CPU into the renderer's own scratch mesh
// when a weight or the shared mesh has changed, and only then.
//
// A shape's frames are reached at their own weights: below the first frame
// the first frame's deltas scale from 0; between two frames the deltas are
// interpolated; past the last frame they extrapolate from the last two (or
// scale the only one).

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer();
  ~SkinnedMeshRenderer() override;

  Mesh* sharedMesh() const { return sharedMesh_.get(); }
  // Keeps the weights of the shapes the new mesh still has.
  void SetSharedMesh(Mesh* mesh);

  // A bad index is logged and ignored (reads give 0).
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;

  // The shared mesh with the current weights applied, into mesh.
  void BakeMesh(Mesh& mesh) const;
  // The scratch mesh, blended if anything changed; null without a shared mesh.
  const Mesh* deformedMesh();

  Bounds localBounds() const override;
  const Mesh* PrepareMesh(const Camera& camera) override;

 private:
  bool CheckShape(const char* operation, int index) const;

  Ref<Mesh> sharedMesh_;
  std::vector<float> weights_;
  std::unique_ptr<Mesh> scratch_;
  const Mesh* bakedFrom_ = nullptr;
  std::uint64_t bakedVersion_ = 0;
  bool weightsChanged_ = true;
  // Kept between bakes so a blend allocates nothing once warm.
  mutable std::vector<Vector3> positions_;
  mutable std::vector<Vector3> normals_;
};

}  // namespace engine
