/*
 * Writes float vectors as bar-joined text and reads them back. The readers share ReadComponents,
 * which splits the text, checks that there are enough parts and passes each to TryParseFloat. They
 * report no failure to the caller, so a stored zero and an unreadable part look the same.
 */
#include "foundation/text/VectorText.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <vector>

#include "foundation/text/TextFormat.h"

namespace Extensions {
namespace {

// The parts are views into the given text, which must outlive them. Empty parts are kept: "1||2"
// gives three, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t bar = text.find('|', begin);
    parts.push_back(text.substr(begin, bar == std::string_view::npos ? std::string_view::npos : bar - begin));
    if (bar == std::string_view::npos) return parts;
    begin = bar + 1;
  }
}

// The first n components, all zero when the text has fewer than n parts.
template <std::size_t N>
std::array<float, N> ReadComponents(std::string_view text) {
  std::array<float, N> components{};
  const std::vector<std::string_view> parts = Split(text);
  if (parts.size() < N) return components;
  for (std::size_t k = 0; k < N; ++k) {
    float value = 0;
    if (TryParseFloat(parts[k], value)) components[k] = value;
  }
  return components;
}

}  // namespace

bool TryParseFloat(std::string_view text, float& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars accepts no leading plus, so one is removed first, and the next test refuses a
  // second.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  float parsed = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The parse must end exactly at the end of the text, which refuses "1.5x". The caller's value is
  // set only after this test, so a failed call leaves it unchanged.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

std::string ToSerializeString(const engine::Vector2& v) {
  return TarsinExtra::TextFormat::Format("{0:R}|{1:R}", v.x, v.y);
}

std::string ToSerializeString(const engine::Vector3& v) {
  return TarsinExtra::TextFormat::Format("{0:R}|{1:R}|{2:R}", v.x, v.y, v.z);
}

std::string ToSerializeString(const engine::Vector4& v) {
  return TarsinExtra::TextFormat::Format("{0:R}|{1:R}|{2:R}|{3:R}", v.x, v.y, v.z, v.w);
}

engine::Vector2 ToVector2(std::string_view text) {
  const auto c = ReadComponents<2>(text);
  return {c[0], c[1]};
}

engine::Vector3 ToVector3(std::string_view text) {
  const auto c = ReadComponents<3>(text);
  return {c[0], c[1], c[2]};
}

engine::Vector4 ToVector4(std::string_view text) {
  const auto c = ReadComponents<4>(text);
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace Extensions
