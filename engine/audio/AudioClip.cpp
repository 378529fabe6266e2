/*
 * Builds clips and guards access to their samples. Create checks its numbers and fills a clip with
 * silence, while the WAV loader decodes a file and moves the samples into an empty clip. SetData
 * and GetData both go through CheckRange first, so a refused range leaves clip and buffer
 * untouched.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/WavReader.h"
#include "engine/core/Debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::size_t values)
    : Object(std::move(name)), data_(values, 0.0f), channels_(channels), frequency_(frequency) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  if (lengthSamples < 0 || channels < 1 || channels > kMaxChannels || frequency < 1) {
    Debug::LogError("AudioClip::Create '" + name + "': length " + std::to_string(lengthSamples) + ", " +
                    std::to_string(channels) + " channels and frequency " + std::to_string(frequency) +
                    " do not make a clip");
    return nullptr;
  }
  // Both factors are widened first, so the product is not formed in int; 4 samples of 2 channels
  // give 8 values.
  const std::size_t values = static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels);
  return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, values));
}

bool AudioClip::CheckRange(const char* operation, std::size_t count, int offsetSamples) const {
  const std::size_t first = offsetSamples < 0 ? 0 : static_cast<std::size_t>(offsetSamples) * channels_;
  // The count is compared first so that the subtraction cannot wrap below 0. In a stereo clip of 4
  // samples (8 values), 4 values fit from sample 2 (4 <= 4) but not from sample 3 (6 > 4).
  if (offsetSamples >= 0 && count <= data_.size() && first <= data_.size() - count) return true;
  Debug::LogError(std::string("AudioClip::") + operation + " '" + name() + "': " + std::to_string(count) +
                  " values from sample " + std::to_string(offsetSamples) + " do not fit a clip of " +
                  std::to_string(samples()) + " samples and " + std::to_string(channels_) + " channels");
  return false;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  if (!CheckRange("SetData", data.size(), offsetSamples)) return false;
  std::copy(data.begin(), data.end(), data_.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * channels_);
  // MixerAudioDevice compares this number with that of its converted copy, so it must change with
  // the samples.
  ++version_;
  return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  if (!CheckRange("GetData", data.size(), offsetSamples)) return false;
  const auto first = data_.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * channels_;
  std::copy(first, first + static_cast<std::ptrdiff_t>(data.size()), data.begin());
  return true;
}

std::unique_ptr<AudioClip> ResourceLoader<AudioClip>::Load(const AssetFile& file) {
  const std::vector<std::uint8_t> bytes = ReadAssetBytes(file, kMaxMediaAssetBytes);
  WavData wav;
  std::string error;
  if (!ReadWav(bytes, wav, error)) throw AssetError(file.displayName() + ": " + error);
  if (wav.channels > AudioClip::kMaxChannels)
    throw AssetError(file.displayName() + ": " + std::to_string(wav.channels) + " channels are more than a clip holds");
  // The clip is named after the part behind the last slash: "a/b" becomes "b".
  const std::size_t slash = file.name.rfind('/');
  auto clip = std::unique_ptr<AudioClip>(
      new AudioClip(slash == std::string::npos ? file.name : file.name.substr(slash + 1), wav.channels, wav.frequency, 0));
  clip->data_ = std::move(wav.samples);
  return clip;
}

}  // namespace engine
