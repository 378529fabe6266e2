/*
 * Registers one manager, applies the sound switches and plays clips on separate music and effect
 * sources. Awake has to run before Start, because Start acts only on a registered manager. The
 * table at the end ties clip names to members for code that picks clips by name.
 */
#include "framework/sound/SoundManager.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/Logger.h"
#include "framework/settings/Settings.h"

void SoundManager::Awake() {
  // A duplicate leaves before it can replace the instance or be kept across scene loads.
  if (instance_ && instance_.get() != this) {
    Logger::Error<SoundManager>("SoundManager should be singleton");
    return;
  }
  instance_ = this;
  registered_ = true;
  engine::DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
  // A duplicate starting its own copy of the music would play it twice.
  if (!registered_) return;
  // Muting comes before the music starts, so that switched-off music is not heard at first.
  ToggleOnOff();
  if (background) PlayMusic(background.get());
}

void SoundManager::PlaySfx(engine::AudioClip* clip) {
  if (!clip) {
    engine::Debug::LogError("No audio clip!!!", this);
    return;
  }
  if (sfx) sfx->PlayOneShot(clip);
}

void SoundManager::PlayMusic(engine::AudioClip* clip) {
  if (!clip) {
    engine::Debug::LogError("No audio clip!!!", this);
    return;
  }
  if (!music) return;
  music->SetClip(clip);
  music->SetLoop(true);
  music->Play();
}

void SoundManager::ToggleOnOff() {
  if (music) music->SetMute(!Vantle::Settings::MusicEnabled());
  if (sfx) sfx->SetMute(!Vantle::Settings::SfxEnabled());
}

// Ignores the switches in Settings; the next ToggleOnOff puts both sources back to them.
void SoundManager::MuteAll() {
  if (music) music->SetMute(true);
  if (sfx) sfx->SetMute(true);
}

std::span<const IdentifiedField<SoundManager, SoundManager::Clip>>
FieldIdentifiers<SoundManager, SoundManager::Clip>::Fields() {
  using F = IdentifiedField<SoundManager, SoundManager::Clip>;
  // A new clip member needs an entry here and a larger array size. The names also serve as
  // resource names in BuildSoundManager.
  static const std::array<F, 12> fields = {{
      {"background", {}, &SoundManager::background},
      {"button", {}, &SoundManager::button},
      {"collect_coin", {}, &SoundManager::collect_coin},
      {"collect_gem", {}, &SoundManager::collect_gem},
      {"upgrade_button", {}, &SoundManager::upgrade_button},
      {"powerup_success", {}, &SoundManager::powerup_success},
      {"popup", {}, &SoundManager::popup},
      {"spin", {}, &SoundManager::spin},
      {"spinFinish", {}, &SoundManager::spinFinish},
      {"bonus_chest", {}, &SoundManager::bonus_chest},
      {"level_up", {}, &SoundManager::level_up},
      {"star_collect", {}, &SoundManager::star_collect},
  }};
  return fields;
}
