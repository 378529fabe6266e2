#pragma once
// Rich-text colour markup: "<color=#RRGGBB>", "<color=#RRGGBBAA>" or
// "<color=name>" opens a coloured run that "</color>" closes; runs nest.
// Names are the HTML colour names (so "green" is #008000, "lime" #00FF00).
// A tag that does not parse, and a "</color>" with nothing open, stay in the
// text as written; runs still open at the end close there.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

struct ColorRun {
  std::size_t begin = 0;  // byte range in the plain text
  std::size_t end = 0;
  Color32 color;
};

struct RichText {
  std::string plain;
  std::vector<ColorRun> runs;  // innermost colour wins; in order, not overlapping

  static RichText Parse(std::string_view markup);
  static RichText Plain(std::string_view text) { return {std::string(text), {}}; }
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (case-insensitive).
  static std::optional<Color32> ParseColor(std::string_view value);
};

}  // namespace engine
