#pragma once
// PaintDecal: the visible stencil sheet of one paint layer: a skinned sheet
// with two shape keys (0 the leaving shape, 1 the arriving shape, weights
// 0..100) that shows the layer's mask and the paint sprayed on it. It slides
// in beside the product before its layer is painted and out afterwards.
//
// Shader properties go through the renderer's property block: "_PaintTex"
// (the paint), "_Mask" (the layer's mask) and "_PaintUseMask" (0 while the
// layer is painted and the paint shows whole, 1 once the decal carries its
// own copy and shows it through the mask). Material: "Woodpiece/Decal".

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"

class PaintDecal : public engine::Behaviour {
 public:
  static constexpr const char* PaintTexProperty = "_PaintTex";
  static constexpr const char* MaskProperty = "_Mask";
  static constexpr const char* PaintUseMaskProperty = "_PaintUseMask";
  static constexpr int LeavingShape = 0;
  static constexpr int ArrivingShape = 1;
  // Local poses under the painter's decal parent.
  static constexpr engine::Vector3 ComeInStart{-7, 1, 0};
  static constexpr engine::Vector3 ComeOutEnd{7, 1, 0};

  engine::Ref<engine::SkinnedMeshRenderer> mr;
  engine::Ref<engine::Texture2D> currentPaints;        // the paint it was given as its current paint
  std::unique_ptr<engine::Texture2D> separatedPaints;  // its own copy, made when it leaves

  // The block, read from the renderer on every change (made on first use).
  engine::MaterialPropertyBlock& MPB();

  void SetPaintTexture(engine::Texture2D* tex, bool setAsCurrent);
  void SetMask(engine::Texture2D* mask);
  void SetPaintUseMask(bool on);
  // When it has a current paint: replaces an earlier copy with a fresh copy
  // of it, shows the copy and switches the mask on. Nothing otherwise.
  void SeparatePaint();

  // Puts the decal at its start pose at once (ComeInStart, arriving shape at
  // 100) and returns the arrival: a move to the origin over 0.45 s joined by
  // the arriving shape going 100 -> 0 over 0.25 s from 0.3 s in (0.55 s).
  engine::Sequence ComeInTween();
  // The leaving shape 0 -> 100 over 0.25 s joined by a move to ComeOutEnd
  // over 0.45 s from 0.15 s in (0.6 s).
  engine::Sequence ComeOutTween();

  void OnDestroy() override;

 private:
  // Reads the renderer's block, applies change, writes it back.
  template <class F>
  void ChangeBlock(F&& change);
  // Shape weights through the renderer (0 without one).
  float ShapeWeight(int shape) const;
  void SetShapeWeight(int shape, float weight);

  std::unique_ptr<engine::MaterialPropertyBlock> mpb_;
};
