#pragma once
// Line breaking for user-interface text. Paragraphs end at '\n'. With a
// width limit a line breaks at the last space that keeps it within the
// limit; a word longer than a whole line breaks between characters (UTF-8
// aware, at least one character per line). Spaces at a wrap are dropped,
// spaces at a paragraph's start are kept. Widths come from `measure`, in
// whatever unit the caller uses (pixels of one font size).

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
  std::size_t begin = 0;  // byte range in the text
  std::size_t end = 0;
  int width = 0;
};

using MeasureText = std::function<int(std::string_view)>;

// maxWidth <= 0 means no wrapping.
std::vector<TextLine> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace engine
