#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t NextChar(std::string_view text, std::size_t i) {
  ++i;
  while (i < text.size() && IsContinuation(text[i])) ++i;
  return i;
}

std::size_t SkipSpaces(std::string_view text, std::size_t i, std::size_t end) {
  while (i < end && text[i] == ' ') ++i;
  return i;
}

std::size_t WordEnd(std::string_view text, std::size_t i, std::size_t end) {
  i = SkipSpaces(text, i, end);
  while (i < end && text[i] != ' ') ++i;
  return i;
}

std::size_t TrimEnd(std::string_view text, std::size_t begin, std::size_t end) {
  while (end > begin && text[end - 1] == ' ') --end;
  return end;
}

class Breaker {
 public:
  Breaker(std::string_view text, int maxWidth, const MeasureText& measure)
      : text_(text), maxWidth_(maxWidth), measure_(measure) {}

  void Paragraph(std::size_t begin, std::size_t end) {
    if (maxWidth_ <= 0 || begin == end) {
      Emit(begin, end);
      return;
    }
    std::size_t lineStart = begin;
    while (lineStart < end) {
      const std::size_t lineEnd = FitLine(lineStart, end);
      Emit(lineStart, lineEnd);
      lineStart = SkipSpaces(text_, lineEnd, end);
    }
  }

  std::vector<TextLine> lines;

 private:
  int Width(std::size_t begin, std::size_t end) const { return measure_(text_.substr(begin, end - begin)); }

  void Emit(std::size_t begin, std::size_t end) {
    end = TrimEnd(text_, begin, end);
    lines.push_back({begin, end, Width(begin, end)});
  }

  // The end of the longest run of whole words from lineStart that fits.
  std::size_t FitLine(std::size_t lineStart, std::size_t end) const {
    std::size_t fitted = lineStart;
    while (fitted < end) {
      const std::size_t next = WordEnd(text_, fitted, end);
      if (Width(lineStart, TrimEnd(text_, lineStart, next)) <= maxWidth_) {
        fitted = next;
        continue;
      }
      if (TrimEnd(text_, lineStart, fitted) == lineStart) return SplitWord(lineStart, next);
      return fitted;
    }
    return fitted;
  }

  // A word too long for a line: as many characters as fit, at least one.
  std::size_t SplitWord(std::size_t lineStart, std::size_t wordEnd) const {
    std::size_t cut = NextChar(text_, SkipSpaces(text_, lineStart, wordEnd));
    while (cut < wordEnd) {
      const std::size_t next = NextChar(text_, cut);
      if (Width(lineStart, next) > maxWidth_) break;
      cut = next;
    }
    return cut;
  }

  std::string_view text_;
  int maxWidth_;
  const MeasureText& measure_;
};

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure) {
  Breaker breaker(text, maxWidth, measure);
  std::size_t begin = 0;
  while (true) {
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    breaker.Paragraph(begin, end);
    if (newline == std::string_view::npos) break;
    begin = newline + 1;
  }
  return std::move(breaker.lines);
}

}  // namespace engine
