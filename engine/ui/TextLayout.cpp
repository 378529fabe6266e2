#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t NextChar(std::string_view text, std::size_t i) {
  ++i;
  while (i < text.size() && IsContinuation(text[i])) ++i;
  return i;
}

// The code point at i (a malformed sequence reads as its lead byte).
char32_t CodePointAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t end = NextChar(text, i);
  if (lead < 0x80 || end - i < 2 || end - i > 4) return lead;
  char32_t cp = lead & (0x7Fu >> (end - i));
  for (std::size_t k = i + 1; k < end; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[k]) & 0x3Fu);
  return cp;
}

// Chinese and Japanese characters, written without spaces between words.
bool IsWide(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x303F) ||   // radicals, ideographic description, CJK punctuation
         (cp >= 0x3040 && cp <= 0x31FF) ||   // kana, bopomofo, strokes
         (cp >= 0x3400 && cp <= 0x4DBF) ||   // ideographs, extension A
         (cp >= 0x4E00 && cp <= 0x9FFF) ||   // unified ideographs
         (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||   // compatibility forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width and half-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

constexpr std::array<char32_t, 36> kClosing = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'%',
    0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B,  // 、。〉》」』】〕〗〙〛
    0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D,         // ！％），．：；？］｝
    0x2019, 0x201D, 0x2026, 0x30FC, 0x3005,                                                   // ’ ” … ー 々
};
constexpr std::array<char32_t, 20> kOpening = {
    U'(', U'[', U'{', 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,  // 〈《「『【〔〖
    0x3018, 0x301A, 0xFF08, 0xFF3B, 0xFF5B, 0x2018, 0x201C, 0xFF04, 0xFFE5, 0x00A5,  // 〘〚（［｛‘“＄￥¥
};

bool IsClosing(char32_t cp) { return std::find(kClosing.begin(), kClosing.end(), cp) != kClosing.end(); }
bool IsOpening(char32_t cp) { return std::find(kOpening.begin(), kOpening.end(), cp) != kOpening.end(); }

// A line may break between two adjacent characters other than spaces.
bool BreaksBetween(char32_t before, char32_t after) {
  return (IsWide(before) || IsWide(after)) && !IsClosing(after) && !IsOpening(before);
}

std::size_t SkipSpaces(std::string_view text, std::size_t i, std::size_t end) {
  while (i < end && text[i] == ' ') ++i;
  return i;
}

// The end of the next word: its last character before a space or before a
// break between two characters.
std::size_t WordEnd(std::string_view text, std::size_t i, std::size_t end) {
  i = SkipSpaces(text, i, end);
  if (i >= end) return i;
  char32_t previous = CodePointAt(text, i);
  i = NextChar(text, i);
  while (i < end && text[i] != ' ') {
    const char32_t current = CodePointAt(text, i);
    if (BreaksBetween(previous, current)) break;
    previous = current;
    i = NextChar(text, i);
  }
  return std::min(i, end);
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
