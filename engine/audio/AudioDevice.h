#pragma once
// The audio back-end behind the engine's sources: it is told which voices
// start, stop, pause and change volume, and does the sounding. The engine
// keeps the playback model (positions, ends, mute, listener volume and
// pause) itself, so both back-ends behave the same: AudioRecorder headless,
// MixerAudioDevice in the window.

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

struct VoiceRequest {
  const AudioClip* clip = nullptr;
  std::string_view source;  // the name of the playing object, for logs and records
  float volume = 1;         // effective: 0 when muted, listener volume applied
  bool loop = false;
  bool oneShot = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual void Start(VoiceId voice, const VoiceRequest& request) = 0;
  // ranOut: the clip came to its end; otherwise the game stopped it.
  virtual void Stop(VoiceId voice, bool ranOut) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Every voice has been stopped; release the device.
  virtual void Close() {}
};

}  // namespace engine
