#pragma once
// Renderer: the base of every component that draws something: its material
// slots (shared materials, or the renderer's own copies made on first use of
// material()), property blocks for the whole renderer or one slot, a sorting
// order and its world bounds. The subclasses say what to draw: a mesh in
// some space, prepared for the camera that is about to draw it.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Camera;
class Mesh;

class Renderer : public Behaviour {
 public:
  Renderer();
  ~Renderer() override;

  int materialCount() const { return static_cast<int>(slots_.size()); }
  // The shared material of slot 0 (null when there is none).
  Material* sharedMaterial() const { return GetSharedMaterial(0); }
  Material* GetSharedMaterial(int index) const;
  std::vector<Material*> sharedMaterials() const;
  // Replaces slot 0 (or every slot) and drops this renderer's copies of the
  // slots replaced.
  void SetSharedMaterial(Material* material);
  void SetSharedMaterials(std::span<Material* const> materials);

  // This renderer's own copy of slot 0's material, made on first use and
  // destroyed with the renderer; null when the slot has no material.
  Material* material() { return GetMaterial(0); }
  Material* GetMaterial(int index);
  std::vector<Material*> materials();

  // A copy of block is kept; an empty block removes the override.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
  // Fills block with the override (cleared first; empty when none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
  bool HasPropertyBlock() const;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The box around what it draws, in the world.
  Bounds bounds() const;
  // The same box in the space of drawMatrix().
  virtual Bounds localBounds() const = 0;

  // For render backends. The mesh to draw as seen by camera (null: nothing),
  // valid until the next call; lines and particles face the camera.
  virtual const Mesh* PrepareMesh(const Camera& camera) = 0;
  // Where PrepareMesh's vertices are: the object's space unless overridden.
  virtual Matrix4x4 drawMatrix() const;
  // How many draws: one per material slot that has a submesh (see MeshRenderer).
  virtual int drawCount(const Mesh& mesh) const;
  virtual int submeshForDraw(const Mesh& mesh, int draw) const;
  // The material of a slot as drawn: this renderer's copy, else the shared
  // one, else the default material of the renderer's kind (may be null).
  const Material* DrawMaterial(int index) const;
  // The property block set for one slot, or for the whole renderer; null when none.
  const MaterialPropertyBlock* slotPropertyBlock(int index) const;
  const MaterialPropertyBlock* rendererPropertyBlock() const { return block_ ? &*block_ : nullptr; }
  // Values the renderer itself supplies (a sprite's texture), read after the
  // property blocks and before the material.
  virtual const MaterialPropertyBlock* intrinsicProperties() const { return nullptr; }

 protected:
  // What sprite, line and particle renderers draw with when a slot is empty.
  virtual const Material* defaultMaterial() const { return nullptr; }

 private:
  struct Slot {
    Ref<Material> shared;
    std::unique_ptr<Material> instance;
    std::optional<MaterialPropertyBlock> block;
  };

  std::vector<Slot> slots_;
  std::optional<MaterialPropertyBlock> block_;
  int sortingOrder_ = 0;
};

// Transforms a box by matrix: the box around its eight moved corners.
Bounds TransformBounds(const Bounds& bounds, const Matrix4x4& matrix);

}  // namespace engine
