#pragma once
// Shows what an eye on this object sees: each frame it casts and bakes the
// object's LOSCaster from eyeHeight above the object, along its forward,
// and draws the result. Off unless isOn; while the game plays only with
// inGame (outside the authoring tools the game is always playing).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/editor/LOSCaster.h"

namespace TarsinExtra {

class LOSEditorDebug : public engine::Behaviour {
 public:
  bool isOn = false;
  bool inGame = false;
  float eyeHeight = 0;

  // The caster on this object, looked up until found, then kept.
  LOSCaster* caster();

  void Update() override;

 private:
  engine::Ref<LOSCaster> caster_;
};

}  // namespace TarsinExtra
