#pragma once
// Line breaking for user-interface text. Paragraphs end at '\n'. With a
// width limit a line breaks at the last break that keeps it within the
// limit: after a space, or between two characters where either is Chinese
// or Japanese (ideographs, kana, their punctuation and full-width forms),
// which are written without spaces. No line starts with closing
// punctuation ("，", "。", "！", ")") and none ends with an opening one
// ("（", "「"). A word longer than a whole line breaks between characters
// (UTF-8 aware, at least one character per line). Spaces at a wrap are
// dropped, spaces at a paragraph's start are kept. Widths come from
// `measure`, in whatever unit the caller uses (pixels of one font size),
// and may mix fonts: the breaker only ever measures a line from its start.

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
