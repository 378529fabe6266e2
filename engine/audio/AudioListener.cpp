/*
 * Forwards the static volume and pause to the current engine's AudioSystem: the getters use Find
 * and fall back to volume 1 and not paused, while the setters use Current, which installs the
 * system on first use.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
  const AudioSystem* audio = AudioSystem::Find();
  return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerVolume(volume);
}

bool AudioListener::pause() {
  const AudioSystem* audio = AudioSystem::Find();
  return audio && audio->listenerPaused();
}

void AudioListener::SetPause(bool pause) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerPaused(pause);
}

}  // namespace engine
