/*
 * Drives one stencil sheet through its renderer: shader values go into a property block, shape
 * keys and position into tweens. The painter gives it the shared paint and mask, plays the
 * arrival, and later calls SeparatePaint before clearing that paint for the next layer. The
 * leaving sheet then shows its own copy while it slides out.
 */
#include "workpiece/painting/PaintDecal.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/texture/TextureUtils.h"

engine::MaterialPropertyBlock& PaintDecal::MPB() {
  if (!mpb_) mpb_ = std::make_unique<engine::MaterialPropertyBlock>();
  return *mpb_;
}

template <class F>
void PaintDecal::ChangeBlock(F&& change) {
  engine::MaterialPropertyBlock& block = MPB();
  engine::SkinnedMeshRenderer* renderer = mr.get();
  // Reading first keeps the values set earlier: changing the mask alone must not lose the paint.
  // Without a renderer the change stays in the block.
  if (renderer) renderer->GetPropertyBlock(block);
  change(block);
  if (renderer) renderer->SetPropertyBlock(block);
}

void PaintDecal::SetPaintTexture(engine::Texture2D* tex, bool setAsCurrent) {
  if (setAsCurrent) currentPaints = tex;
  ChangeBlock([&](engine::MaterialPropertyBlock& block) { block.SetTexture(PaintTexProperty, tex); });
}

void PaintDecal::SetMask(engine::Texture2D* mask) {
  ChangeBlock([&](engine::MaterialPropertyBlock& block) { block.SetTexture(MaskProperty, mask); });
}

void PaintDecal::SetPaintUseMask(bool on) {
  ChangeBlock([&](engine::MaterialPropertyBlock& block) { block.SetFloat(PaintUseMaskProperty, on ? 1.0f : 0.0f); });
}

void PaintDecal::SeparatePaint() {
  engine::Texture2D* paint = currentPaints.get();
  if (!paint) return;
  separatedPaints.reset();
  separatedPaints = TarsinExtra::TextureUtils::CloneTexture(paint);
  // Passing false leaves currentPaints on the shared paint, so another call copies that paint and
  // not this copy.
  SetPaintTexture(separatedPaints.get(), false);
  SetPaintUseMask(true);
}

float PaintDecal::ShapeWeight(int shape) const {
  const engine::SkinnedMeshRenderer* renderer = mr.get();
  return renderer ? renderer->GetBlendShapeWeight(shape) : 0.0f;
}

void PaintDecal::SetShapeWeight(int shape, float weight) {
  if (engine::SkinnedMeshRenderer* renderer = mr.get()) renderer->SetBlendShapeWeight(shape, weight);
}

engine::Sequence PaintDecal::ComeInTween() {
  // The pose is set now, not when the sequence plays, because the painter puts a pause and the old
  // sheet's exit before it.
  transform()->SetLocalPosition(ComeInStart);
  SetShapeWeight(ArrivingShape, 100);
  engine::Sequence sequence = engine::Sequence::Create();
  sequence.Append(engine::tweens::LocalMove(transform(), engine::Vector3(0, 0, 0), 0.45f));
  sequence.Insert(0.3f, engine::tweens::To<float>(
                            this, [this] { return ShapeWeight(ArrivingShape); },
                            [this](const float& w) { SetShapeWeight(ArrivingShape, w); }, 0.0f, 0.25f));
  sequence.SetId(this);
  return sequence;
}

engine::Sequence PaintDecal::ComeOutTween() {
  engine::Sequence sequence = engine::Sequence::Create();
  sequence.Append(engine::tweens::To<float>(
      this, [this] { return ShapeWeight(LeavingShape); }, [this](const float& w) { SetShapeWeight(LeavingShape, w); },
      100.0f, 0.25f));
  // The slide starts while the sheet is still curling: the two overlap for 0.25 - 0.15 = 0.10 s.
  sequence.Insert(0.15f, engine::tweens::LocalMove(transform(), ComeOutEnd, 0.45f));
  sequence.SetId(this);
  return sequence;
}

void PaintDecal::OnDestroy() { separatedPaints.reset(); }
