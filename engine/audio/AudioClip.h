#pragma once
// AudioClip: a sound as float PCM samples in [-1, 1], channels interleaved,
// with its sample rate. Made in code from samples, or loaded from a WAV file
// through Resources::Load<AudioClip>("Sounds/click") (8-, 16-, 24- and
// 32-bit integer PCM and 32- or 64-bit float). Every change of the samples
// bumps version(), which the audio device watches.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

namespace engine {

class AudioClip : public Object {
 public:
  static constexpr int kMaxChannels = 8;

  // A silent clip of lengthSamples per channel; null (and an error) for a
  // length below 0, channels outside 1..8 or a frequency not above 0.
  static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  // Samples per channel.
  int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0; }

  // Interleaved samples from offsetSamples (per channel) on; samples beyond
  // the clip's end are refused with an error and nothing changes.
  bool SetData(std::span<const float> data, int offsetSamples);
  bool GetData(std::span<float> data, int offsetSamples) const;
  std::span<const float> data() const { return data_; }

  std::uint64_t version() const { return version_; }

 private:
  AudioClip(std::string name, int channels, int frequency, std::size_t values);
  bool CheckRange(const char* operation, std::size_t count, int offsetSamples) const;

  std::vector<float> data_;
  int channels_;
  int frequency_;
  std::uint64_t version_ = 1;

  friend struct ResourceLoader<AudioClip>;
};

template <>
struct ResourceLoader<AudioClip> {
  static constexpr std::string_view extension = ".wav";
  static std::unique_ptr<AudioClip> Load(const AssetFile& file);
};

}  // namespace engine
