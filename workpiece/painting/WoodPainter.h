#pragma once
// WoodPainting::WoodPainter: holds and paints the colour of the product in
// stage Paint. The paint is split into layers, each with a decal (a stencil
// sheet whose mask says where paint reaches the product). While a layer is
// active every stroke goes into two textures: "current", the paint on the
// sheet itself, unmasked, and "total", the paint on the product through the
// layer's mask. After the decal layers comes the glossy layer: a white coat
// painted into "glossy" without a mask.
//
// Layer numbers: 0 <= i < layer count are decal layers; i == layer count is
// the glossy layer.
//
// The three textures are RGBA32, textureSize square, no mipmaps, bilinear,
// pixel (x, y) at index y * textureSize + x, u along the bounds' x axis and v
// along its z axis. A stroke writes their bytes in place and applies each
// changed texture once.
//
// The painter owns its textures (destroyed with it, or by the next Setup)
// and the decal copies it makes. It keeps pointers to the layers' data: the
// product's prepared data must outlive the painter's use of them (both end
// with the level).

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "foundation/utils/Grid2D.h"
#include "foundation/utils/ObjectUtils.h"
#include "workpiece/painting/PaintDecal.h"
#include "workpiece/painting/PaintDecalData.h"

namespace WoodPainting {

class WoodPainter : public engine::Behaviour {
 public:
  // White, fully transparent: every paint texture starts in it.
  static constexpr engine::Color ClearColor{1, 1, 1, 0};
  // Seconds before a hand-over starts.
  static constexpr float NextDecalPause = 0.2f;

  WoodPainter();
  ~WoodPainter() override;

  // Authored values (set before Setup).
  TarsinExtra::ObjectTemplate<PaintDecal> decalTemplate;  // copied for each decal layer
  engine::Ref<engine::Transform> decalParent;             // parent of the copies (this object when unset)
  // Brush falloff over 1 - q / r^2; 3t^2 - 2t^3 by default (the workpiece
  // template sets the brush it ships with).
  engine::AnimationCurve paintCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  int textureSize = 512;  // replaced by GameConfig paintTextureSize in Setup

  // Makes decalTemplate the default sheet (PaintDecalTemplate) of the given
  // size in x and z, with a mesh and material owned by this painter.
  void UseDefaultDecalTemplate(engine::Vector2 sheetSize);

  // Once per level: the texture size from GameConfig, three blank textures,
  // the box the textures are stretched over, the layers in painting order
  // and their masks resampled to the texture size.
  void Setup(std::span<DecalData* const> decalDatas, const engine::Bounds& bounds);
  // The same with an explicit texture size (tests and tools that run
  // without the tuning asset); a size outside 1..Texture2D::kMaxSize is
  // logged and replaced by 512.
  void Setup(std::span<DecalData* const> decalDatas, const engine::Bounds& bounds, int size);

  // One stroke: a disc of world radius `radius` around the world point
  // `position` (its x and z). The glossy layer paints white and ignores the
  // colour; a layer outside both does nothing. A disc smaller than one pixel
  // paints its centre pixel at full weight; a non-finite position or radius,
  // or a box with no extent along x or z, paints nothing.
  void Paint(int layerIndex, engine::Vector3 position, float radius, engine::Color color);

  // Hands over from the current decal to the decal of layerIndex in one
  // tween sequence whose id is this painter: a 0.2 s pause, the old decal
  // keeps its paint and leaves (0.6 s) and is destroyed, the new one arrives
  // (0.55 s), then onTransitionComplete (may be empty). An index outside the
  // layers brings no decal.
  void NextDecal(int layerIndex, std::function<void()> onTransitionComplete);

  bool IsNormalLayer(int i) const { return i < layerCount(); }
  bool IsGlossyLayer(int i) const { return i == layerCount(); }
  int GetGlossyLayer() const { return layerCount(); }
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Fills "current" with ClearColor and applies it.
  void ClearCurrentPaints();

  engine::Texture2D* totalPaints() const { return totalPaints_.get(); }
  engine::Texture2D* currentPaints() const { return currentPaints_.get(); }
  engine::Texture2D* glossyPaints() const { return glossyPaints_.get(); }
  const std::vector<DecalData*>& layers() const { return layers_; }
  // Per layer, its mask at the texture size: the layer's own grid when it
  // already has that size.
  const std::vector<const TarsinExtra::Grid2D<float>*>& scaledMasks() const { return scaledMasks_; }
  const engine::Bounds& bounds() const { return bounds_; }
  PaintDecal* currentDecal() const { return currentDecal_.get(); }

  void OnDestroy() override;

 private:
  struct Disc {
    int cx = 0;
    int cy = 0;
    int r = 0;
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // the disc's square clipped to the texture, inclusive
  };
  // The disc of a stroke in pixels; false when nothing can be painted.
  bool StrokeDisc(engine::Vector3 position, float radius, Disc& disc) const;
  void PaintDecalLayer(int layerIndex, engine::Vector3 position, float radius, engine::Color color);
  void PaintGlossy(engine::Vector3 position, float radius);
  // The curve's weight for each q = 0..r^2 (r = 0: one entry, the curve at 1).
  const std::vector<float>& WeightTable(int r);
  std::unique_ptr<engine::Texture2D> CreateBlank(const char* name) const;
  void DestroyTextures();

  std::unique_ptr<engine::Texture2D> totalPaints_;
  std::unique_ptr<engine::Texture2D> currentPaints_;
  std::unique_ptr<engine::Texture2D> glossyPaints_;
  std::vector<DecalData*> layers_;
  std::vector<const TarsinExtra::Grid2D<float>*> scaledMasks_;
  std::vector<std::unique_ptr<TarsinExtra::Grid2D<float>>> ownedMasks_;
  engine::Bounds bounds_;
  engine::Ref<PaintDecal> currentDecal_;
  // Every decal object made here that may still exist (the current one and
  // those still sliding out), destroyed with the painter.
  std::vector<engine::Ref<engine::GameObject>> decalObjects_;

  // Weight table cache: valid for weightRadius_ and the curve's keys as they were.
  std::vector<float> weights_;
  int weightRadius_ = -1;
  std::vector<engine::Keyframe> weightKeys_;
  // One row's stroke alphas, kept between strokes.
  std::vector<float> rowAlphas_;

  std::unique_ptr<engine::Mesh> defaultDecalMesh_;
  std::unique_ptr<engine::Material> defaultDecalMaterial_;
};

}  // namespace WoodPainting
