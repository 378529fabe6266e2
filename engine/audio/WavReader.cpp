/*
 * Walks the chunks of an in-memory RIFF WAVE file and decodes its sound into interleaved floats.
 * ReadWav checks the 12-byte header and steps from chunk to chunk; ReadFormat turns the format
 * chunk into a checked Format, and Sample converts the values of the data chunk. Sample makes no
 * checks of its own: it relies on ReadFormat having let through just the tag and bit pairs it
 * handles. The format must come before the data, reading ends at the first data chunk, and on
 * failure `out` is left untouched.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int frequency = 0;
  int blockAlign = 0;
  int bits = 0;
};

std::optional<Format> ReadFormat(const std::uint8_t* p, std::uint32_t size, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return std::nullopt;
  }
  Format f;
  f.tag = U16(p);
  f.channels = U16(p + 2);
  // Clearing the top bit keeps the rate from turning negative as an int; a stored 0x80000000
  // becomes 0 and is refused below.
  f.frequency = static_cast<int>(U32(p + 4) & 0x7fffffffu);
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    if (size < 26) {
      error = "the extensible format chunk is too short";
      return std::nullopt;
    }
    f.tag = U16(p + 24);  // the first two bytes of the sub-format GUID
  }
  const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floating = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
  if (!pcm && !floating) {
    error = "unsupported sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) + " bits";
    return std::nullopt;
  }
  if (f.channels < 1 || f.frequency < 1) {
    error = "no channels or no sample rate";
    return std::nullopt;
  }
  // Besides refusing odd layouts, this makes blockAlign at least 1, so ReadWav can divide by it,
  // and ties a frame to channels times sample bytes: 16-bit stereo must say 4.
  if (f.blockAlign != f.channels * (f.bits / 8)) {
    error = "the block size does not match the channels and sample size";
    return std::nullopt;
  }
  return f;
}

float Sample(const std::uint8_t* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    if (f.bits == 32) {
      float v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    double v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<float>(v);
  }
  switch (f.bits) {
    // Unsigned, with silence at 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
      std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16);
      // Extends the sign into the empty top byte: FF FF FF becomes 0xffffffff, which is -1, not
      // 16777215.
      if (raw & 0x800000u) raw |= 0xff000000u;
      return static_cast<float>(static_cast<std::int32_t>(raw)) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error) {
  if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
    error = "not a RIFF WAVE file";
    return false;
  }
  std::optional<Format> format;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t size = U32(chunk + 4);
    const std::size_t available = bytes.size() - (at + 8);
    if (Tag(chunk, "fmt ")) {
      if (size > available) {
        error = "the format chunk is cut short";
        return false;
      }
      format = ReadFormat(chunk + 8, size, error);
      if (!format) return false;
    } else if (Tag(chunk, "data")) {
      if (!format) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      // The size is cut to the bytes present and a partial last frame is dropped: 10 bytes of
      // 16-bit stereo give 2 frames.
      const std::size_t frames = std::min<std::size_t>(size, available) / static_cast<std::size_t>(format->blockAlign);
      const std::size_t values = frames * static_cast<std::size_t>(format->channels);
      const std::size_t step = static_cast<std::size_t>(format->bits / 8);
      out.channels = format->channels;
      out.frequency = format->frequency;
      out.samples.resize(values);
      for (std::size_t i = 0; i < values; ++i) out.samples[i] = Sample(chunk + 8 + i * step, *format);
      return true;
    }
    // Chunks are padded to an even size.
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  error = format ? "no data chunk" : "no format chunk";
  return false;
}

}  // namespace engine
