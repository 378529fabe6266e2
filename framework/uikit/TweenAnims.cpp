/*
 * Starts tweens that move, turn, scale or fade an object, and puts the captured value back on
 * Revert. Begin kills the tweens under its own id before it starts a new one, so repeated calls do
 * not stack. Shape gives all but Roller their common settings and events; Roller builds a looping
 * sequence instead, with the transform as its id.
 */
#include "framework/uikit/TweenAnims.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace TarsinExtra {
namespace {

template <class T>
engine::Tween& Shape(engine::Tween& tween, T* anim, float delay) {
  return tween.SetUpdate(anim->realtime)
      .SetDelay(delay)
      .SetEase(anim->easeCurve)
      .SetId(anim)
      .OnStart([anim] { anim->onStart.Invoke(); })
      .OnComplete([anim] { anim->onComplete.Invoke(); });
}

}  // namespace

void Roller::Begin() {
  engine::Transform* t = trans();
  cachedEul = t->localEulerAngles();
  engine::tweens::Kill(t);
  // A disabled roller still captures its angles and stops the old turn, but starts no new one.
  if (!enabled()) return;
  engine::Tween turn = engine::tweens::LocalRotate(t, angle, singleDuration, engine::RotateMode::FastBeyond360)
                           .SetRelative()
                           .SetEase(ease);
  engine::Sequence sequence = engine::Sequence::Create();
  sequence.Append(turn).AppendInterval(interval);
  // One loop lasts singleDuration + interval, 2 seconds by default. Incremental makes each loop go
  // on from where the last ended: an angle of 90 reaches 90, 180, 270 and so on.
  sequence.SetLoops(loopCount, engine::LoopType::Incremental).SetId(t).SetTarget(t).SetUpdate(realtime);
}

void Roller::Revert() {
  engine::Transform* t = trans();
  engine::tweens::Kill(t);
  t->SetLocalEulerAngles(cachedEul);
}

void Zoomer::Begin() {
  engine::Transform* t = transform();
  engine::tweens::Kill(this);
  cachedScale = t->localScale();
  // The scale is captured above, before this overwrites it, because it is also where the tween
  // ends.
  t->SetLocalScale({from, from, from});
  engine::Tween zoom = engine::tweens::Scale(t, cachedScale, time);
  Shape(zoom, this, delay);
}

void Zoomer::Revert() {
  if (engine::tweens::Kill(this) > 0) transform()->SetLocalScale(cachedScale);
}

void Glider::Begin() {
  engine::Transform* t = transform();
  engine::tweens::Kill(this);
  const engine::Vector3 start = t->localPosition();
  cachedPos = start;
  // With start x 100 and a relative offset of 50, `other` is 150: `from` jumps to 150 and slides
  // back to 100, otherwise it slides from 100 to 150.
  const engine::Vector3 other = relative ? start + offset : offset;
  if (from) t->SetLocalPosition(other);
  engine::Tween glide = engine::tweens::LocalMove(t, from ? start : other, time);
  Shape(glide, this, delay);
}

void Glider::Revert() {
  // A glide left running would carry the object off again after the restore.
  engine::tweens::Kill(this);
  // Empty until the first Begin, so an earlier Revert leaves the position alone.
  if (cachedPos) transform()->SetLocalPosition(*cachedPos);
}

engine::Graphic* Fader::graphic() {
  if (!targetGraphic) targetGraphic = GetComponent<engine::Graphic>();
  return targetGraphic.get();
}

void Fader::Begin() {
  engine::Graphic* g = graphic();
  if (!g) return;
  engine::tweens::Kill(this);
  cachedAlpha = g->color.a;
  engine::Tween fade = engine::tweens::ToAlpha(
      g, [g] { return g->color; }, [g](const engine::Color& c) { g->color = c; }, toAlpha, time);
  fade.SetLoops(loops);
  Shape(fade, this, delay);
}

void Fader::Revert() {
  engine::tweens::Kill(this);
  engine::Graphic* g = graphic();
  // Only the alpha is put back; colour changes made during the fade stay.
  if (g && cachedAlpha) g->color.a = *cachedAlpha;
}

engine::CanvasGroup* CanvasGroupFader::group() {
  if (!targetCanvasGroup) targetCanvasGroup = GetComponent<engine::CanvasGroup>();
  return targetCanvasGroup.get();
}

// The same steps as Fader::Begin, on the group's alpha; without a group it returns before killing
// or capturing anything.
void CanvasGroupFader::Begin() {
  engine::CanvasGroup* g = group();
  if (!g) return;
  engine::tweens::Kill(this);
  cachedAlpha = g->alpha;
  engine::Tween fade = engine::tweens::To<float>(
      g, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, toAlpha, time);
  fade.SetLoops(loops);
  Shape(fade, this, delay);
}

void CanvasGroupFader::Revert() {
  engine::tweens::Kill(this);
  engine::CanvasGroup* g = group();
  if (g && cachedAlpha) g->alpha = *cachedAlpha;
}

}  // namespace TarsinExtra
