#pragma once
// How the game's templates make the sound manager's effects heard: an
// SfxPlayer naming one of SoundManager's clip fields, played at each click
// of a button, or each time an object is switched on (a screen shown, a
// popup opened).
//
// A scene without a sound manager (a screen built on its own, the
// development scene) stays silent: the game preloads the manager before its
// first scene, and elsewhere every tap would otherwise log a missing clip.
// With a manager, a field that holds no clip is logged by the manager.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/sound/SfxPlayer.h"

class RippleButton;
namespace engine {
class GameObject;
}
namespace Vantle {
class Popup;
}

// Plays its player's clip each time its object is switched on. With popup
// set, only when the popup is opening: a popup paused under another one is
// switched on again when it comes back, and that is no new opening.
class SfxOnEnable : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "SfxOnEnable";

  engine::Ref<SfxPlayer> player;
  engine::Ref<Vantle::Popup> popup;

  void OnEnable() override;
};

namespace SceneSounds {

// The clip field every button plays on click.
constexpr const char* kButtonClip = "button";

// Plays player's clip when there is a sound manager.
void Play(SfxPlayer* player);
// An SfxPlayer of the clip field on the button's object, played at each click.
SfxPlayer* PlayOnClick(RippleButton* button, const std::string& clip = kButtonClip);
// An SfxPlayer of the clip field on go, played each time go is switched on
// (for popup, each time it opens).
SfxOnEnable* PlayOnEnable(engine::GameObject* go, const std::string& clip, Vantle::Popup* popup = nullptr);

}  // namespace SceneSounds
