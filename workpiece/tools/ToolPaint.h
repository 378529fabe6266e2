#pragma once
// ToolPaint: the spray of stage Paint. It follows the finger, throws paint
// drops only when used, shows the current paint colour on its model (kept
// across model swaps), and once released drifts back to its in pose at up
// to 15 units a second.

#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/ranges/Ranges.h"
#include "workpiece/tools/ModelToolPaint.h"
#include "workpiece/tools/ToolBaseOf.h"

class ToolPaint : public ToolBaseOf<ModelToolPaint> {
 public:
  static constexpr float DriftSpeed = 15;  // units per second

  engine::Ref<engine::ParticleSystem> paintFX;
  TarsinExtra::RangeInteger emitCount;
  std::optional<engine::Color> color;
  bool idle = false;

  // Drops are emitted only by UseAt.
  void Activate() override;
  void UseAt(engine::Vector3 pos);
  void Release();
  void SetColor(engine::Color c);
  void OnModelToolReplaced() override;

  void Update() override;
};
