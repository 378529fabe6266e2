/*
 * Splits colour markup into plain text and coloured byte ranges in one pass from left to right.
 * Parse keeps a stack of open colours and ends the current run whenever the top of the stack
 * changes, while ParseColor decides whether an opening tag counts as one.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color32 color;
};

constexpr NamedColor kNames[] = {
    {"aqua", {0, 255, 255, 255}},      {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},     {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},      {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},   {"maroon", {128, 0, 0, 255}},     {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},     {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},         {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},   {"yellow", {255, 255, 0, 255}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two characters unchecked; ParseColor ensures they exist by accepting only 6 or 8 digits
// here.
std::optional<std::uint8_t> HexByte(std::string_view two) {
  const int hi = HexDigit(two[0]);
  const int lo = HexDigit(two[1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return static_cast<std::uint8_t>(hi * 16 + lo);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, and a plain char may be
           // negative, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

std::optional<Color32> RichText::ParseColor(std::string_view value) {
  // The length test keeps a lone quote mark from matching itself as both ends, which would make
  // size() - 2 wrap around.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() == 3) {
      std::uint8_t c[3];
      for (int i = 0; i < 3; ++i) {
        const int d = HexDigit(hex[static_cast<std::size_t>(i)]);
        if (d < 0) return std::nullopt;
        // Multiplying by 17 repeats the digit: 8 becomes 136, the same as 88 in hex, and f becomes
        // 255.
        c[i] = static_cast<std::uint8_t>(d * 17);
      }
      return Color32(c[0], c[1], c[2], 255);
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts opaque; only the eight-digit form reaches the fourth element.
    std::uint8_t c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
      const auto byte = HexByte(hex.substr(i * 2, 2));
      if (!byte) return std::nullopt;
      c[i] = *byte;
    }
    return Color32(c[0], c[1], c[2], c[3]);
  }
  for (const NamedColor& named : kNames)
    if (EqualsIgnoreCase(named.name, value)) return named.color;
  return std::nullopt;
}

RichText RichText::Parse(std::string_view markup) {
  RichText out;
  // With red opened before "a", blue nested around "b" and "c" after it, the plain text is "abc"
  // and the runs are 0 to 1 red, 1 to 2 blue, 2 to 3 red.
  std::vector<Color32> open;
  std::size_t runStart = 0;
  // Each change of the innermost colour ends the run so far.
  auto endRun = [&] {
    // Text outside any colour gets no run, nor does a tag directly followed by another; the start
    // moves on in either case.
    if (!open.empty() && out.plain.size() > runStart) out.runs.push_back({runStart, out.plain.size(), open.back()});
    runStart = out.plain.size();
  };

  std::size_t i = 0;
  while (i < markup.size()) {
    const std::string_view rest = markup.substr(i);
    if (rest.size() >= kOpen.size() && EqualsIgnoreCase(rest.substr(0, kOpen.size()), kOpen)) {
      // If no bracket closes the tag or its colour is refused, only the current character is
      // copied and the scan resumes at the next, so a valid tag inside a refused one is still
      // found.
      const std::size_t close = rest.find('>');
      if (close != std::string_view::npos) {
        if (const auto color = ParseColor(rest.substr(kOpen.size(), close - kOpen.size()))) {
          endRun();
          open.push_back(*color);
          i += close + 1;
          continue;
        }
      }
    } else if (!open.empty() && rest.size() >= kClose.size() && EqualsIgnoreCase(rest.substr(0, kClose.size()), kClose)) {
      endRun();
      open.pop_back();
      i += kClose.size();
      continue;
    }
    out.plain.push_back(markup[i]);
    ++i;
  }
  // Without this, text coloured up to the end of the markup would have no run.
  endRun();
  return out;
}

}  // namespace engine
