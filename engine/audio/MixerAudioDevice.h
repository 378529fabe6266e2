#pragma once
// The window's audio device: SDL2_mixer, one mixer channel per voice. The
// device opens on the first sound. When no audio device can be opened (no
// sound card, a server, a driver that does not exist) it logs one warning
// and stays silent for good; nothing else fails. Clips are converted to the
// device's format once per clip version and kept until the clip is gone.
//
// Limits of this back-end: playback starts at the clip's beginning, and pitch
// is not applied (the engine's model of positions still honours both).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  MixerAudioDevice() = default;
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  void Start(VoiceId voice, const VoiceRequest& request) override;
  void Stop(VoiceId voice, bool ranOut) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Close() override;

  bool isOpen() const { return state_ == State::Open; }
  bool isSilent() const { return state_ == State::Silent; }

 private:
  enum class State { Unopened, Open, Silent, Closed };
  struct Playing {
    VoiceId voice;
    int channel;
  };
  struct Converted {
    Ref<const AudioClip> clip;
    std::int64_t clipId;
    std::uint64_t version;
    std::vector<std::uint8_t> bytes;  // the chunk's sound; the chunk does not own it
    Mix_Chunk* chunk;
  };

  bool EnsureOpen();
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void Release(Converted& converted);
  int ChannelOf(VoiceId voice) const;

  State state_ = State::Unopened;
  int frequency_ = 0;
  int channels_ = 0;
  std::uint16_t format_ = 0;
  std::vector<Playing> playing_;
  std::vector<Converted> converted_;
};

}  // namespace engine
