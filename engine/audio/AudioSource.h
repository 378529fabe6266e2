#pragma once
// AudioSource: plays a clip on its object, looping or once, and one-shots on
// top (each overlapping the others). Mute silences everything it plays, the
// one-shots already sounding included, while playback goes on unheard.
// Switching the component or its object off stops it; switching it on plays
// the clip again when playOnAwake is set. A source that is switched off
// cannot play (a warning says so).

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  AudioClip* clip() const { return clip_.get(); }
  // A new clip stops the one playing.
  void SetClip(AudioClip* clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // limited to [0, 1]
  // Speed of playback (positions and ends); not below 0.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Plays the clip from the start (or from the time set before).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once at volume x volumeScale, over whatever already plays.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  // The clip is playing and not paused.
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* operation) const;

  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;
  float pendingTime_ = 0;
  VoiceId voice_ = 0;
};

}  // namespace engine
