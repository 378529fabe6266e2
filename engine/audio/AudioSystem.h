#pragma once
// The audio of one engine context: the voices that sound (a source's clip
// and its one-shots), the listener's volume and pause, and the device that
// makes them heard. Headless engines record (AudioRecorder); an engine with
// a window plays through SDL2_mixer (MixerAudioDevice).
//
// Playback positions advance with the engine's unscaled time times the
// source's pitch while a voice is neither paused nor held by the listener's
// pause; a voice that is not looping ends when its position reaches the
// clip's length. Mute and volume only change what is heard: a muted voice
// goes on, and is heard again from where it has got to.
//
// The system installs itself on first use, as the tween system does, and is
// destroyed with its engine; at shutdown every voice is stopped.

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioRecorder;
class AudioSource;

class AudioSystem final : public FrameSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // The current engine's audio, created on first use; null without an engine.
  static AudioSystem* Current();
  static AudioSystem* Find();

  // Chosen on first use by the engine's kind.
  AudioDevice& device();
  // Replaces the device; voices sounding on the old one are stopped.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  // The device when it is the headless recorder, else null.
  AudioRecorder* recorder();

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);

  // Voices of one source. Start returns 0 when nothing was started.
  VoiceId Start(AudioSource& source, AudioClip& clip, float volumeScale, bool loop, bool oneShot, double startAt);
  void Stop(VoiceId voice);
  void StopAll(const AudioSource& source);
  void SetPaused(const AudioSource& source, bool paused);
  // After the source's volume, mute or pitch changed.
  void Refresh(const AudioSource& source);
  bool IsSounding(VoiceId voice) const;
  // Seconds into the clip (wrapped for a loop); 0 for no voice.
  double Position(VoiceId voice) const;
  void SetPosition(VoiceId voice, double seconds);
  void SetLoop(VoiceId voice, bool loop);
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  void Tick(FramePhase phase) override;

 private:
  struct Voice {
    VoiceId id;
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    float volumeScale;
    bool loop;
    bool oneShot;
    bool paused;
    double played;    // clip seconds before the current run
    double runStart;  // unscaled time the current run began
    float pitch;
  };

  double Now() const;
  bool Running(const Voice& voice) const { return !voice.paused && !listenerPaused_; }
  double Played(const Voice& voice) const;
  bool RanOut(const Voice& voice) const;
  // Banks the time played so far, before a change of pace or pause.
  void Fold(Voice& voice);
  float EffectiveVolume(const Voice& voice) const;
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  void Remove(VoiceId voice, bool ranOut);
  void Close();

  Engine* engine_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
  bool closed_ = false;
};

}  // namespace engine
