/*
 * Assembles WAVE files byte by byte, so tests can ask for a sample format or a damaged layout
 * without files on disk. A test fills a WavSpec, encodes samples with Pcm16 or Raw, and MakeWav
 * wraps both in chunks built on Put16 and Put32.
 */
#pragma once
// Builds WAVE files in memory for the audio tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

struct WavSpec {
  std::uint16_t format = 1;  // 1 integer PCM, 3 float, 0xFFFE extensible
  std::uint16_t subFormat = 1;
  std::uint16_t channels = 1;
  std::uint32_t frequency = 8000;
  std::uint16_t bits = 16;
  std::int32_t blockAlignAdjust = 0;  // added to the true block size
};

// Low byte first, as WAVE requires; bits above the lowest 16 are dropped.
inline void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// A file with a format chunk, a padding chunk of odd size and the data chunk.
inline std::string MakeWav(const WavSpec& spec, const std::string& samples, bool dataFirst = false) {
  std::string fmt;
  Put16(fmt, spec.format);
  Put16(fmt, spec.channels);
  Put32(fmt, spec.frequency);
  // Bytes in one frame: 2 channels of 16 bits give 2 * 2 = 4.
  const std::uint32_t block = spec.channels * (spec.bits / 8u);
  Put32(fmt, spec.frequency * block);
  Put16(fmt, static_cast<std::uint32_t>(static_cast<std::int32_t>(block) + spec.blockAlignAdjust));
  Put16(fmt, spec.bits);
  if (spec.format == 0xFFFE) {
    // The extension's size: 2 + 4 + 2 + 14 bytes follow this field.
    Put16(fmt, 22);
    Put16(fmt, spec.bits);
    Put32(fmt, 0);
    Put16(fmt, spec.subFormat);
    fmt.append(14, '\0');
  }
  std::string body = "WAVE";
  auto chunk = [&body](const char* tag, const std::string& data) {
    body += tag;
    // The stored size leaves out the padding byte, so a reader must skip it by itself; the 3-byte
    // LIST chunk tests that.
    Put32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    if (data.size() % 2) body.push_back('\0');
  };
  if (dataFirst) chunk("data", samples);
  chunk("fmt ", fmt);
  chunk("LIST", "odd");
  if (!dataFirst) chunk("data", samples);
  std::string file = "RIFF";
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

inline std::string Pcm16(const std::vector<std::int16_t>& values) {
  std::string out;
  for (std::int16_t v : values) Put16(out, static_cast<std::uint16_t>(v));
  return out;
}

template <class T>
std::string Raw(const std::vector<T>& values) {
  // Copies in the host's byte order, which matches WAVE on a little-endian machine.
  std::string out(values.size() * sizeof(T), '\0');
  std::memcpy(out.data(), values.data(), out.size());
  return out;
}

}  // namespace testsupport
