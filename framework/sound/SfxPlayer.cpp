/*
 * Resolves the selected field to a clip on the current SoundManager and hands it over for playing.
 */
#include "framework/sound/SfxPlayer.h"

#include "engine/core/Debug.h"

std::optional<SoundManager::Clip> AudioClipSelector::Value() {
  SoundManager* manager = SoundManager::Instance();
  const Field_t* field = Field();
  if (!manager || !field) return std::nullopt;
  const SoundManager::Clip& clip = field->Of(*manager);
  if (!clip) return std::nullopt;
  return clip;
}

void SfxPlayer::Play() {
  SoundManager* manager = SoundManager::Instance();
  if (!manager) {
    engine::Debug::LogError("No audio clip!!!", this);
    return;
  }
  const std::optional<SoundManager::Clip> clip = audioClip.Value();
  // A missing clip is passed on as null, so that PlaySfx logs the error.
  manager->PlaySfx(clip ? clip->get() : nullptr);
}
