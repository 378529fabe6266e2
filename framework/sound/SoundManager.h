#pragma once
// SoundManager: the one persistent player of the background music and the
// sound effects, on two audio sources of its own. Each source is muted by
// its switch in Vantle::Settings when ToggleOnOff runs (at start and after
// the settings popup flips a switch); a muted source plays on unheard, so
// the music is heard again from where it has got to. Full-screen ads do
// not touch it.
//
// A second manager logs "SoundManager should be singleton" and stays
// inert: it is never registered and never starts music of its own.

#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/binding/FieldSelector.h"

class SoundManager : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "SoundManager";
  using Clip = engine::Ref<engine::AudioClip>;

  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sfx;

  Clip background;
  Clip button;
  Clip collect_coin;
  Clip collect_gem;
  Clip upgrade_button;
  Clip powerup_success;
  Clip popup;
  Clip spin;
  Clip spinFinish;
  // Further clips that no screen of this game plays; each keeps its play operation.
  Clip bonus_chest;
  Clip level_up;
  Clip star_collect;

  static SoundManager* Instance() { return instance_.get(); }
  static void ResetForTests() { instance_.Reset(); }

  // Once on `sfx`, over the effects already sounding.
  void PlaySfx(engine::AudioClip* clip);
  // On `music`, looping, from the start.
  void PlayMusic(engine::AudioClip* clip);
  void ToggleOnOff();
  void MuteAll();
  void ResumeAll() { ToggleOnOff(); }

  void PlayCoindSound() { PlaySfx(collect_coin.get()); }
  void PlayGemSound() { PlaySfx(collect_gem.get()); }
  void PlayUpgradeButtonSound() { PlaySfx(upgrade_button.get()); }
  void PlayPopupSound() { PlaySfx(popup.get()); }
  void PlayButtonSound() { PlaySfx(button.get()); }
  void PlaySpinSound() { PlaySfx(spin.get()); }
  void PlayPowerupSound() { PlaySfx(powerup_success.get()); }
  void PlaySpinFinishSound() { PlaySfx(spinFinish.get()); }
  void PlayBonusChestSound() { PlaySfx(bonus_chest.get()); }
  void PlayLevelUpSound() { PlaySfx(level_up.get()); }
  void PlayStarCollectSound() { PlaySfx(star_collect.get()); }

  void Awake() override;
  void Start() override;

 private:
  bool registered_ = false;
  static inline engine::Ref<SoundManager> instance_;
};

// The clip fields an SfxPlayer may name, by field name.
template <>
struct FieldIdentifiers<SoundManager, SoundManager::Clip> {
  static std::span<const IdentifiedField<SoundManager, SoundManager::Clip>> Fields();
};
