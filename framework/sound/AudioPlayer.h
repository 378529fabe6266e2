#pragma once
// TarsinExtra::AudioPlayer: one-shot playback on an audio source of its
// own, on an object "AudioPlayer" made on first use that survives scene
// loads.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace TarsinExtra {

class AudioPlayer : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "TarsinExtra.AudioPlayer";

  engine::Ref<engine::AudioSource> oneShotSource;

  static AudioPlayer* Player();
  static void ResetForTests() { player_.Reset(); }

  void PlayOneShot(engine::AudioClip* clip, float volScale = 1.0f);

 private:
  static inline engine::Ref<AudioPlayer> player_;
};

}  // namespace TarsinExtra
