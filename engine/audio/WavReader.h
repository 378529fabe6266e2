#pragma once
// Reads a RIFF WAVE file into float samples in [-1, 1]. Integer PCM of 8
// (unsigned), 16, 24 and 32 bits and IEEE float of 32 and 64 bits, plain or
// in the extensible format header. A data chunk that claims more bytes than
// the file holds keeps the whole frames present.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
  int channels = 0;
  int frequency = 0;
  std::vector<float> samples;  // interleaved
};

// False with a reason in `error` for a file that is not a readable WAVE.
bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error);

}  // namespace engine
