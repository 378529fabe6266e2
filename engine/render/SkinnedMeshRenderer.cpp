/*
 * Blends a mesh's blend shapes into a second mesh on the CPU. Setting a weight or a mesh only
 * marks the result stale; PrepareMesh goes through deformedMesh, which calls BakeMesh when that
 * mark, the mesh pointer or the mesh's version says the scratch mesh is out of date. BakeMesh asks
 * MixAt which frames count at each shape's weight, and AddScaled sums their deltas onto copies of
 * the shared vertices and normals.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The (frame, amount) pairs whose deltas, scaled and summed, give the shape at weight w.
struct FrameMix {
  int first = -1;
  float firstAmount = 0;
  int second = -1;
  float secondAmount = 0;
};

// Gives no frames at weight 0 or for a shape without frames, one up to the first frame's weight,
// otherwise two neighbours. With frames at 50 and 100, a weight of 25 gives half of frame 0, and
// 75 gives half of each.
FrameMix MixAt(const Mesh& mesh, int shape, float w) {
  FrameMix mix;
  const int frames = mesh.GetBlendShapeFrameCount(shape);
  if (frames == 0 || w == 0.0f) return mix;
  const float w0 = mesh.GetBlendShapeFrameWeight(shape, 0);
  if (frames == 1 || w <= w0) {
    mix.first = 0;
    // A first frame at weight 0 can't be divided by, so a lone one applies in full.
    mix.firstAmount = w0 != 0.0f ? w / w0 : 1.0f;
    return mix;
  }
  // Stopping at k + 2 keeps frame k + 1 in range, so a weight past the end stays on the last pair.
  // With frames at 40 and 80, weight 100 gives t = 1.5 and amounts of -0.5 and 1.5.
  int k = 0;
  while (k + 2 < frames && w > mesh.GetBlendShapeFrameWeight(shape, k + 1)) ++k;
  const float a = mesh.GetBlendShapeFrameWeight(shape, k);
  const float b = mesh.GetBlendShapeFrameWeight(shape, k + 1);
  const float t = (w - a) / (b - a);  // past the last frame t > 1 extrapolates
  mix.first = k;
  mix.firstAmount = 1.0f - t;
  mix.second = k + 1;
  mix.secondAmount = t;
  return mix;
}

void AddScaled(std::vector<Vector3>& into, const std::vector<Vector3>& deltas, float amount) {
  // A size mismatch skips the whole array, so a frame without normal deltas still moves the
  // vertices.
  if (deltas.size() != into.size() || amount == 0.0f) return;
  for (std::size_t i = 0; i < into.size(); ++i) into[i] += deltas[i] * amount;
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
  sharedMesh_ = mesh;
  // A null mesh leaves the weights alone, so they are still there for the next mesh.
  if (mesh) weights_.resize(static_cast<std::size_t>(mesh->blendShapeCount()), 0.0f);
  // Also forces a bake when a new mesh happens to sit at the old one's address, which comparing
  // pointers would miss.
  weightsChanged_ = true;
}

bool SkinnedMeshRenderer::CheckShape(const char* operation, int index) const {
  const Mesh* mesh = sharedMesh_.get();
  if (mesh && index >= 0 && index < mesh->blendShapeCount()) return true;
  Debug::LogError(std::string("SkinnedMeshRenderer::") + operation + ": no blend shape " + std::to_string(index) +
                      " on '" + name() + "'",
                  this);
  return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!CheckShape("SetBlendShapeWeight", index)) return;
  const float clamped = std::isnan(weight) ? 0.0f : Mathf::Clamp(weight, 0.0f, 100.0f);
  // The mesh may have gained shapes since SetSharedMesh sized this array.
  if (weights_.size() <= static_cast<std::size_t>(index)) weights_.resize(static_cast<std::size_t>(index) + 1, 0.0f);
  float& slot = weights_[static_cast<std::size_t>(index)];
  if (slot == clamped) return;
  slot = clamped;
  weightsChanged_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) return 0.0f;
  return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  const Mesh* mesh = sharedMesh_.get();
  if (!mesh) {
    out.Clear();
    return;
  }
  positions_.assign(mesh->vertices().begin(), mesh->vertices().end());
  normals_.assign(mesh->normals().begin(), mesh->normals().end());
  for (int shape = 0; shape < mesh->blendShapeCount(); ++shape) {
    const FrameMix mix = MixAt(*mesh, shape, GetBlendShapeWeight(shape));
    for (const auto& [frame, amount] : {std::pair{mix.first, mix.firstAmount}, std::pair{mix.second, mix.secondAmount}}) {
      if (frame < 0) continue;
      const BlendShapeFrame* f = mesh->GetBlendShapeFrame(shape, frame);
      if (!f) continue;
      AddScaled(positions_, f->deltaVertices, amount);
      AddScaled(normals_, f->deltaNormals, amount);
    }
  }
  // Adding deltas changes the length of a normal, so each is brought back to unit length after all
  // shapes are summed.
  for (Vector3& n : normals_) n = n.Normalized();

  // A mesh of another shape is emptied first, so that no triangles are left that index vertices it
  // no longer has.
  if (out.vertexCount() != mesh->vertexCount() || out.subMeshCount() != mesh->subMeshCount()) {
    out.Clear();
    out.SetSubMeshCount(mesh->subMeshCount());
  }
  out.SetVertices(positions_);
  out.SetNormals(normals_);
  out.SetUVs(0, mesh->uv());
  out.SetUVs(1, mesh->uv2());
  out.SetColors(mesh->colors());
  // Triangles are handed over only where they differ; comparing sizes first keeps std::equal
  // inside both lists.
  for (int s = 0; s < mesh->subMeshCount(); ++s)
    if (out.GetTriangles(s).size() != mesh->GetTriangles(s).size() ||
        !std::equal(out.GetTriangles(s).begin(), out.GetTriangles(s).end(), mesh->GetTriangles(s).begin()))
      out.SetTriangles(mesh->GetTriangles(s), s, false);
  out.RecalculateBounds();
}

const Mesh* SkinnedMeshRenderer::deformedMesh() {
  const Mesh* mesh = sharedMesh_.get();
  if (!mesh) return nullptr;
  if (!scratch_) {
    scratch_ = std::make_unique<Mesh>(mesh->name() + " (Skinned)");
    scratch_->MarkDynamic();
  }
  // bakedFrom_ is only compared, not dereferenced, so it may outlive the mesh it names.
  if (weightsChanged_ || bakedFrom_ != mesh || bakedVersion_ != mesh->version()) {
    BakeMesh(*scratch_);
    bakedFrom_ = mesh;
    bakedVersion_ = mesh->version();
    weightsChanged_ = false;
  }
  return scratch_.get();
}

Bounds SkinnedMeshRenderer::localBounds() const {
  // Once baked, the bounds are those of the last bake, since deltas can push vertices outside the
  // shared mesh's box.
  if (scratch_ && bakedFrom_ == sharedMesh_.get()) return scratch_->bounds();
  const Mesh* mesh = sharedMesh_.get();
  return mesh ? mesh->bounds() : Bounds();
}

const Mesh* SkinnedMeshRenderer::PrepareMesh(const Camera&) { return deformedMesh(); }

}  // namespace engine
