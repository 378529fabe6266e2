/*
 * Creates the shared player and its audio source together on first request, then plays clips
 * through that source.
 */
#include "framework/sound/AudioPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace TarsinExtra {

AudioPlayer* AudioPlayer::Player() {
  if (player_) return player_.get();
  engine::GameObject* go = engine::GameObject::Create("AudioPlayer");
  engine::DontDestroyOnLoad(go);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  player_ = go->AddComponent<AudioPlayer>();
  // Set by hand because PlayOneShot silently skips playback while the source is empty.
  player_->oneShotSource = source;
  return player_.get();
}

void AudioPlayer::PlayOneShot(engine::AudioClip* clip, float volScale) {
  if (!clip) {
    engine::Debug::LogWarning("No audio clip", this);
    return;
  }
  if (oneShotSource) oneShotSource->PlayOneShot(clip, volScale);
}

}  // namespace TarsinExtra
