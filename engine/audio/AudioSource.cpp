/*
 * Holds the settings of one source and turns them into calls on the AudioSystem, which owns the
 * voices. Only the clip's voice is remembered here, in voice_, with 0 for none; one-shots are
 * reached through the source itself. Setters and stops use Find, so they do not install the audio
 * system, while Play and PlayOneShot use Current, which does.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::SetClip(AudioClip* clip) {
  if (clip_ == clip) return;
  // An id of 0 or of a voice already ended matches nothing in the system, so no check is needed.
  if (AudioSystem* audio = AudioSystem::Find()) audio->Stop(voice_);
  voice_ = 0;
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = Mathf::Clamp01(volume);
  if (AudioSystem* audio = AudioSystem::Find()) audio->Refresh(*this);
}

void AudioSource::SetPitch(float pitch) {
  // At pitch 0 the position stands still, so a sounding voice does not reach its end.
  pitch_ = pitch > 0 ? pitch : 0;
  if (AudioSystem* audio = AudioSystem::Find()) audio->Refresh(*this);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioSystem* audio = AudioSystem::Find()) audio->SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioSystem* audio = AudioSystem::Find()) audio->Refresh(*this);
}

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource::") + operation + ": cannot play a disabled audio source", this);
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  // Only the clip's own voice is restarted; one-shots go on.
  audio->Stop(voice_);
  voice_ = 0;
  paused_ = false;
  if (AudioClip* playing = clip_.get()) voice_ = audio->Start(*this, *playing, 1.0f, loop_, false, pendingTime_);
  // The time set before counts for one Play only.
  pendingTime_ = 0;
}

void AudioSource::Stop() {
  paused_ = false;
  pendingTime_ = 0;
  voice_ = 0;
  if (AudioSystem* audio = AudioSystem::Find()) audio->StopAll(*this);
}

void AudioSource::Pause() {
  paused_ = true;
  if (AudioSystem* audio = AudioSystem::Find()) audio->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (AudioSystem* audio = AudioSystem::Find()) audio->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("AudioSource::PlayOneShot: no clip", this);
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  if (AudioSystem* audio = AudioSystem::Current()) audio->Start(*this, *clip, volumeScale, false, true, 0);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = AudioSystem::Find();
  // The listener's pause is not asked about: a voice it holds still counts as playing.
  return !paused_ && audio && audio->IsSounding(voice_);
}

float AudioSource::time() const {
  const AudioSystem* audio = AudioSystem::Find();
  if (audio && audio->IsSounding(voice_)) return static_cast<float>(audio->Position(voice_));
  return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* playing = clip_.get();
  // With a clip of 2 seconds, 5 becomes 2; without a clip the time is 0.
  const float limited = std::clamp(seconds, 0.0f, playing ? playing->length() : 0.0f);
  AudioSystem* audio = AudioSystem::Find();
  if (audio && audio->IsSounding(voice_)) {
    audio->SetPosition(voice_, limited);
  } else {
    pendingTime_ = limited;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
