/*
 * Puts an SfxPlayer on the object that should sound and ties it to a button's click or to an
 * SfxOnEnable; both routes end in Play, which does nothing without a player or a SoundManager.
 */
#include "game/scenes/screens/SceneSounds.h"

#include "engine/core/GameObject.h"
#include "framework/popups/Popup.h"
#include "framework/sound/SoundManager.h"
#include "framework/uikit/RippleBase.h"

void SfxOnEnable::OnEnable() {
  if (popup && popup->state() != Vantle::Popup::State::Showing) return;
  SceneSounds::Play(player.get());
}

namespace SceneSounds {
namespace {

SfxPlayer* AddPlayer(engine::GameObject* go, const std::string& clip) {
  auto* player = go->AddComponent<SfxPlayer>();
  player->audioClip.name = clip;
  return player;
}

}  // namespace

void Play(SfxPlayer* player) {
  if (player && SoundManager::Instance()) player->Play();
}

SfxPlayer* PlayOnClick(RippleButton* button, const std::string& clip) {
  SfxPlayer* player = AddPlayer(button->gameObject(), clip);
  button->onClick.Add(player, [player] { Play(player); });
  return player;
}

SfxOnEnable* PlayOnEnable(engine::GameObject* go, const std::string& clip, Vantle::Popup* popup) {
  // An OnEnable that ran inside AddComponent would find no player yet and stay silent.
  auto* sound = go->AddComponent<SfxOnEnable>();
  sound->player = AddPlayer(go, clip);
  sound->popup = popup;
  return sound;
}

}  // namespace SceneSounds
