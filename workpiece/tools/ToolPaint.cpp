/*
 * UseAt and Release flip the idle flag that Update reads, so the tool stays where it was last used
 * and drifts only after Release.
 */
#include "workpiece/tools/ToolPaint.h"

#include "engine/core/Time.h"

void ToolPaint::Activate() {
  ToolBaseOf::Activate();
  if (paintFX) paintFX->emission.enabled = false;
}

void ToolPaint::UseAt(engine::Vector3 pos) {
  SetPosition(pos);
  if (paintFX) paintFX->Emit(emitCount.Rnd());
  idle = false;
}

void ToolPaint::Release() { idle = true; }

void ToolPaint::SetColor(engine::Color c) {
  color = c;
  if (paintFX) paintFX->main.startColor = engine::MinMaxColor(c);
  if (ModelToolPaint* shown = model()) shown->SetColor(c);
}

void ToolPaint::OnModelToolReplaced() {
  // Until SetColor has stored a colour, a new model keeps its own paint.
  if (!color) return;
  if (ModelToolPaint* shown = model()) shown->SetColor(*color);
}

void ToolPaint::Update() {
  if (!active || !idle) return;
  const engine::Vector3 here = position();
  // The clamp prevents overshoot: a 0.1 s frame allows 1.5 units, so a remaining 0.4 lands
  // exactly.
  const engine::Vector3 step =
      engine::Vector3::ClampMagnitude(inPos - here, DriftSpeed * engine::Time::deltaTime());
  if (step.SqrMagnitude() == 0) return;
  SetPosition(here + step);
}
