/*
 * Fills a UiTheme from JSON or from built-in values, and picks the text style for a role. Colours
 * from both sources end in Hex, so the asset's strings and the constants in Defaults share one
 * byte order. ReadAsset checks each value's range as it reads and reports a bad one on its own
 * member, so the message points at the field. It reads minTextSize before the text styles because
 * that value is their lower bound.
 */
#include "engine/ui/UiTheme.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math/Color32.h"
#include "engine/resources/JsonReader.h"

namespace engine {
namespace {

// The highest byte is red and the lowest is alpha: 0x5C382152 gives 5C, 38, 21 and alpha 52. Each
// cast keeps only the low eight bits of the shifted value.
constexpr Color Hex(std::uint32_t rgba) {
  return Color32(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                 static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
}

void ReadColor(JsonReader& colors, std::string_view name, Color& out) {
  std::string text;
  colors.Field(name, text);
  // Text that does not parse leaves out as it was. The quoted text in the message shows what was
  // read.
  if (!ParseHexColor(text, out)) colors.Member(name).Fail("'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
}

void ReadTextStyle(JsonReader& text, std::string_view name, int minSize, UiTextStyle& out) {
  JsonReader style = text.Member(name);
  style.Field("size", out.size);
  bool bold = false;
  style.Field("bold", bold);
  out.face = bold ? FontFace::Bold : FontFace::Regular;
  // Both ends are allowed: with minSize 28, sizes 28 and 300 pass while 27 and 301 fail.
  if (out.size < minSize || out.size > UiTheme::kLargestText) {
    style.Member("size").Fail("must be " + std::to_string(minSize) + ".." + std::to_string(UiTheme::kLargestText) +
                              " (minTextSize up to the largest text)");
  }
}

void ReadShape(JsonReader& shape, std::string_view name, float& out) {
  shape.Field(name, out);
  // NaN compares false against both bounds, so the finite test is what catches it. Zero is allowed
  // for square corners, no blur or no offset.
  if (!std::isfinite(out) || out < 0 || out > UiTheme::kLargestShape) {
    // The cast makes the message say 256 rather than 256.000000.
    shape.Member(name).Fail("must be 0.." + std::to_string(static_cast<int>(UiTheme::kLargestShape)));
  }
}

}  // namespace

// The reference points into this theme, so it must not outlive it.
const UiTextStyle& UiTheme::style(TextRole role) const {
  switch (role) {
    case TextRole::Title: return title;
    case TextRole::Body: return body;
    case TextRole::Button: return button;
    case TextRole::Number: return number;
    case TextRole::Caption: return caption;
  }
  // Reached only by a value outside the enum, which gets the body style.
  return body;
}

UiTheme UiTheme::Defaults() {
  UiTheme theme;
  theme.colors.page = Hex(0xFFF5E0FF);
  theme.colors.panel = Hex(0xFFF7E6FF);
  theme.colors.card = Hex(0xFFFFFFFF);
  theme.colors.text = Hex(0x5C3821FF);
  theme.colors.textOnColor = Hex(0xFFFFFFFF);
  theme.colors.accent = Hex(0xF28C33FF);
  theme.colors.reward = Hex(0x26A69AFF);
  theme.colors.gold = Hex(0xF9BE3EFF);
  theme.colors.goldLight = Hex(0xFFDB6EFF);
  // Shadow and dim are the two colours here that are not opaque: alpha 0x52 is about 32% and 0xA0
  // about 63%.
  theme.colors.shadow = Hex(0x5C382152);
  theme.colors.dim = Hex(0x2E1C12A0);
  theme.colors.track = Hex(0xEADCC6FF);
  theme.title = {72, FontFace::Bold};
  theme.body = {44, FontFace::Regular};
  theme.button = {64, FontFace::Bold};
  theme.number = {60, FontFace::Bold};
  theme.caption = {36, FontFace::Regular};
  // Must stay at or below each size above, the smallest being 36, to meet the bounds ReadAsset
  // sets.
  theme.minTextSize = 28;
  theme.cornerRadius = 60;
  theme.shadowBlur = 28;
  theme.shadowOffset = 12;
  return theme;
}

bool ParseHexColor(std::string_view text, Color& out) {
  // The length is tested first, so an empty text is never indexed.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  std::uint32_t value = 0;
  const char* first = text.data() + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value, 16);
  // Parsing stops at the first character that is not a hex digit, so "#12G456" ends early and is
  // refused. Eight digits just fit 32 bits, so an accepted length cannot overflow.
  if (error != std::errc() || end != last) return false;
  // Six digits move up a byte and get full alpha: "#F28C33" becomes 0xF28C33FF. This is the only
  // write to out, so a refused text leaves it alone.
  out = Hex(text.size() == 7 ? (value << 8) | 0xFF : value);
  return true;
}

// Values go straight into out as they are read, so an input that fails partway can leave it partly
// filled.
void ReadAsset(JsonReader& in, UiTheme& out) {
  JsonReader colors = in.Member("colors");
  ReadColor(colors, "page", out.colors.page);
  ReadColor(colors, "panel", out.colors.panel);
  ReadColor(colors, "card", out.colors.card);
  ReadColor(colors, "text", out.colors.text);
  ReadColor(colors, "textOnColor", out.colors.textOnColor);
  ReadColor(colors, "accent", out.colors.accent);
  ReadColor(colors, "reward", out.colors.reward);
  ReadColor(colors, "gold", out.colors.gold);
  ReadColor(colors, "goldLight", out.colors.goldLight);
  ReadColor(colors, "shadow", out.colors.shadow);
  ReadColor(colors, "dim", out.colors.dim);
  ReadColor(colors, "track", out.colors.track);

  in.Field("minTextSize", out.minTextSize);
  // Checked before the styles use it: a minimum above kLargestText would leave them no valid size.
  if (out.minTextSize < UiTheme::kSmallestText || out.minTextSize > UiTheme::kLargestText) {
    in.Member("minTextSize")
        .Fail("must be " + std::to_string(UiTheme::kSmallestText) + ".." + std::to_string(UiTheme::kLargestText));
  }
  JsonReader text = in.Member("text");
  ReadTextStyle(text, "title", out.minTextSize, out.title);
  ReadTextStyle(text, "body", out.minTextSize, out.body);
  ReadTextStyle(text, "button", out.minTextSize, out.button);
  ReadTextStyle(text, "number", out.minTextSize, out.number);
  ReadTextStyle(text, "caption", out.minTextSize, out.caption);

  // These limits match the radius range of UiKitArt, whose keys stop at kLargestShape too.
  JsonReader shape = in.Member("shape");
  ReadShape(shape, "cornerRadius", out.cornerRadius);
  ReadShape(shape, "shadowBlur", out.shadowBlur);
  ReadShape(shape, "shadowOffset", out.shadowOffset);
}

}  // namespace engine
