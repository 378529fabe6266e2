/*
 * Keeps a drawing component's material slots and property overrides, and works out its world box
 * and its draws. A slot's private material copy wins over the shared one when drawing, so
 * replacing the shared material has to drop the copy. Reads with a bad index answer null or an
 * empty block, while setting a block past the last slot adds slots.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Material* Renderer::GetSharedMaterial(int index) const {
  if (index < 0 || index >= materialCount()) return nullptr;
  return slots_[static_cast<std::size_t>(index)].shared.get();
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  for (const Slot& s : slots_) out.push_back(s.shared.get());
  return out;
}

void Renderer::SetSharedMaterial(Material* material) {
  if (slots_.empty()) slots_.emplace_back();
  Slot& slot = slots_.front();
  slot.shared = material;
  // DrawMaterial would go on returning the old copy if it stayed. Pointers got earlier from
  // GetMaterial end here; the slot's property block is kept.
  slot.instance.reset();
}

void Renderer::SetSharedMaterials(std::span<Material* const> materials) {
  // Shrinking destroys the surplus slots with their copies and blocks; an empty span leaves no
  // slots.
  slots_.resize(materials.size());
  for (std::size_t i = 0; i < materials.size(); ++i) {
    slots_[i].shared = materials[i];
    slots_[i].instance.reset();
  }
}

// Asking is enough to make the copy, and from then on DrawMaterial returns it in place of the
// shared material.
Material* Renderer::GetMaterial(int index) {
  if (index < 0 || index >= materialCount()) return nullptr;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  if (!slot.instance) {
    Material* shared = slot.shared.get();
    if (!shared) return nullptr;
    slot.instance = std::make_unique<Material>(*shared);
    slot.instance->SetName(shared->name() + " (Instance)");
  }
  return slot.instance.get();
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  // Slots without a material give null, so positions in the result match slot indices.
  for (int i = 0; i < materialCount(); ++i) out.push_back(GetMaterial(i));
  return out;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  if (block.isEmpty()) {
    block_.reset();
  } else {
    block_ = block;
  }
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  if (materialIndex < 0) {
    Debug::LogError("Renderer::SetPropertyBlock: material index " + std::to_string(materialIndex) + " on '" +
                        name() + "'",
                    this);
    return;
  }
  // Happens for an empty block too. Index 2 on a renderer with one slot leaves three slots, and
  // the base drawCount rises with them.
  if (materialIndex >= materialCount()) slots_.resize(static_cast<std::size_t>(materialIndex) + 1);
  Slot& slot = slots_[static_cast<std::size_t>(materialIndex)];
  if (block.isEmpty()) {
    slot.block.reset();
  } else {
    slot.block = block;
  }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
  block = block_ ? *block_ : MaterialPropertyBlock();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
  if (materialIndex < 0 || materialIndex >= materialCount() || !slots_[static_cast<std::size_t>(materialIndex)].block) {
    block.Clear();
    return;
  }
  block = *slots_[static_cast<std::size_t>(materialIndex)].block;
}

bool Renderer::HasPropertyBlock() const {
  if (block_) return true;
  for (const Slot& s : slots_)
    if (s.block) return true;
  return false;
}

// localBounds and drawMatrix are both virtual; a subclass that overrides one must keep the two in
// the same space.
Bounds Renderer::bounds() const { return TransformBounds(localBounds(), drawMatrix()); }

Matrix4x4 Renderer::drawMatrix() const { return transform()->localToWorldMatrix(); }

int Renderer::drawCount(const Mesh& mesh) const {
  if (mesh.subMeshCount() == 0) return 0;
  // Without slots there is still one draw if the subclass has a default material; DrawMaterial(0)
  // then falls through to it.
  return materialCount() == 0 ? (defaultMaterial() ? 1 : 0) : materialCount();
}

// Extra slots draw the last submesh again: two submeshes and four slots give 0, 1, 1, 1. The mesh
// needs at least one submesh, else the result is -1.
int Renderer::submeshForDraw(const Mesh& mesh, int draw) const { return Mathf::Min(draw, mesh.subMeshCount() - 1); }

const Material* Renderer::DrawMaterial(int index) const {
  if (index >= 0 && index < materialCount()) {
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (slot.instance) return slot.instance.get();
    if (Material* shared = slot.shared.get()) return shared;
  }
  return defaultMaterial();
}

const MaterialPropertyBlock* Renderer::slotPropertyBlock(int index) const {
  if (index < 0 || index >= materialCount()) return nullptr;
  const Slot& slot = slots_[static_cast<std::size_t>(index)];
  return slot.block ? &*slot.block : nullptr;
}

Bounds TransformBounds(const Bounds& bounds, const Matrix4x4& matrix) {
  const Vector3 c = bounds.center;
  const Vector3 e = bounds.extents;
  // Starts as a point at the moved centre, so the box grows from there and does not stretch to the
  // world origin.
  Bounds out(matrix.MultiplyPoint3x4(c), Vector3::zero);
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the sign on one axis: i = 5 gives +x, -y, +z.
    const Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
    out.Encapsulate(matrix.MultiplyPoint3x4(corner));
  }
  return out;
}

}  // namespace engine
