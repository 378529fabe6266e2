// Line breaking: at spaces, between Chinese characters (which have no
// spaces), never before closing or after opening punctuation, and inside a
// word only when it is longer than a line.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

namespace {

using engine::BreakLines;
using engine::TextLine;

// One unit per character, two for a character of three or more UTF-8 bytes
// (the full-width ones), so widths in a case can be counted by eye.
int CellWidth(std::string_view text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += length >= 3 ? 2 : 1;
    i += length;
  }
  return width;
}

std::vector<std::string> Lines(std::string_view text, int maxWidth) {
  std::vector<std::string> out;
  for (const TextLine& line : BreakLines(text, maxWidth, CellWidth)) {
    out.emplace_back(text.substr(line.begin, line.end - line.begin));
    EXPECT_EQ(line.width, CellWidth(out.back())) << "the width of line \"" << out.back() << "\"";
  }
  return out;
}

TEST(TextLayoutTest, BreaksAtSpacesAndBetweenChineseCharacters) {
  struct Case {
    const char* name;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"no limit", "one two three", 0, {"one two three"}},
      {"at the last space that fits", "one two three", 7, {"one two", "three"}},
      {"a long word splits between characters", "abcdefgh ij", 6, {"abcdef", "gh ij"}},
      {"paragraphs, leading spaces kept", "  ab\ncd", 0, {"  ab", "cd"}},
      {"ideographs break anywhere", "我们使用您的数据", 6, {"我们使", "用您的", "数据"}},
      {"a Latin word stays whole next to ideographs", "赚了1,250枚金币", 8, {"赚了", "1,250枚", "金币"}},
      {"across a run boundary at a space", "Gold 金币 1,250", 9, {"Gold 金币", "1,250"}},
      {"across a run boundary without a space", "Gold金币", 6, {"Gold金", "币"}},
      {"closing punctuation stays with what it closes", "干得好！好", 6, {"干得", "好！好"}},
      {"a comma never starts a line", "工坊，赚了", 4, {"工", "坊，", "赚了"}},
      {"an opening bracket stays with what follows", "你好（好）", 6, {"你好", "（好）"}},
      {"Latin text is unchanged", "Beau travail !", 9, {"Beau", "travail !"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.text, c.maxWidth), c.lines);
  }
}

}  // namespace
