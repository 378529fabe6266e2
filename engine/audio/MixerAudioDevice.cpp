/*
 * Sounds voices on SDL_mixer channels. The first Start of a clip with samples opens the device;
 * ChunkFor then converts the clip to the device's format and keeps the result for later starts.
 * playing_ ties voice ids to channels, and calls for a voice without a channel do nothing. If
 * opening fails the device stays silent, while the playback model in AudioSystem runs on.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Maps 0 to 1 onto the mixer's whole steps: with a maximum of 128, 0.5 gives 64.
int MixerVolume(float volume) { return Mathf::RoundToInt(Mathf::Clamp01(volume) * MIX_MAX_VOLUME); }
}  // namespace

MixerAudioDevice::~MixerAudioDevice() { Close(); }

bool MixerAudioDevice::EnsureOpen() {
  // Opening is tried once. Silent and Closed both answer false, so the warning is not repeated and
  // a closed device does not reopen.
  if (state_ != State::Unopened) return state_ == State::Open;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
    state_ = State::Silent;
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("No audio device (") + Mix_GetError() + "): the game runs silent");
    // Undone here because Close() acts only in the Open state.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Silent;
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may run at other values than those asked for, so clips are converted to what it
  // reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  frequency_ = frequency;
  channels_ = channels;
  format_ = format;
  Mix_AllocateChannels(kChannels);
  state_ = State::Open;
  return true;
}

void MixerAudioDevice::Start(VoiceId voice, const VoiceRequest& request) {
  // EnsureOpen comes last, so an empty clip does not open the device.
  if (!request.clip || request.clip->samples() == 0 || !EnsureOpen()) return;
  Mix_Chunk* chunk = ChunkFor(*request.clip);
  if (!chunk) return;
  // Channel -1 takes any free one; -1 loops repeat without end and 0 plays once.
  const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this sound is dropped
  // The channel may have been left by a voice that ran out on its own.
  std::erase_if(playing_, [channel](const Playing& p) { return p.channel == channel; });
  // A channel keeps the volume of its last voice, so it is set on every start.
  Mix_Volume(channel, MixerVolume(request.volume));
  playing_.push_back({voice, channel});
}

void MixerAudioDevice::Stop(VoiceId voice, bool /*ranOut*/) {
  // There is no entry if Start dropped the voice or its channel has since gone to another, so a
  // late Stop does not cut off the newer sound.
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  std::erase_if(playing_, [voice](const Playing& p) { return p.voice == voice; });
}

void MixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioDevice::Close() {
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);
  playing_.clear();
  // Chunks are freed while the mixer is still open, and the subsystem is left last, in the reverse
  // order of EnsureOpen.
  for (Converted& converted : converted_) Release(converted);
  converted_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state_ = State::Closed;
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip) {
  // Sounds of clips that are gone or have changed are let go first.
  for (Converted& converted : converted_) {
    const AudioClip* live = converted.clip.get();
    // A changed clip is noticed only when it is started again; voices still sounding its old
    // samples are then halted by Release.
    if (!live || (live == &clip && converted.version != clip.version())) Release(converted);
  }
  std::erase_if(converted_, [](const Converted& c) { return c.chunk == nullptr; });
  for (const Converted& converted : converted_)
    if (converted.clipId == clip.instanceId()) return converted.chunk;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    Debug::LogError("Audio: clip '" + clip.name() + "' cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  const std::size_t length = clip.data().size() * sizeof(float);
  Converted converted{Ref<const AudioClip>(&clip), clip.instanceId(), clip.version(), {}, nullptr};
  // SDL converts in place and may need len_mult times the input size while it works, so the buffer
  // is sized for that and not for the result.
  converted.bytes.resize(length * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted.bytes.data(), clip.data().data(), length);
  cvt.buf = converted.bytes.data();
  cvt.len = static_cast<int>(length);
  std::size_t convertedLength = length;
  if (cvt.needed) {
    if (SDL_ConvertAudio(&cvt) != 0) {
      Debug::LogError("Audio: clip '" + clip.name() + "' cannot be converted: " + SDL_GetError());
      return nullptr;
    }
    convertedLength = static_cast<std::size_t>(cvt.len_cvt);
  }
  // The mixer does not copy these bytes: the chunk points into converted.bytes, which must stay
  // unchanged until Release.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(convertedLength));
  if (!converted.chunk) {
    Debug::LogError("Audio: clip '" + clip.name() + "' cannot be loaded: " + Mix_GetError());
    return nullptr;
  }
  // Moved, not copied: a move keeps the buffer the chunk points to, while a copy would have
  // another one.
  converted_.push_back(std::move(converted));
  return converted_.back().chunk;
}

void MixerAudioDevice::Release(Converted& converted) {
  if (!converted.chunk) return;
  // A chunk may be freed only when no channel plays it.
  for (int channel = 0; channel < kChannels; ++channel)
    if (Mix_GetChunk(channel) == converted.chunk) Mix_HaltChannel(channel);
  // Frees the chunk but not the samples, which belong to converted.bytes.
  Mix_FreeChunk(converted.chunk);
  converted.chunk = nullptr;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  const auto it = std::find_if(playing_.begin(), playing_.end(), [voice](const Playing& p) { return p.voice == voice; });
  return it == playing_.end() ? -1 : it->channel;
}

}  // namespace engine
