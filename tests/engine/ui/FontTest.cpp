// Texts split into runs by the font that has their characters (DejaVu Sans,
// WenQuanYi Micro Hei for Chinese), each measured and drawn with its own
// font; a missing font is logged once and the other draws; and mixed texts
// wrapped, coloured and fitted by the Text component.

#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Font;
using engine::FontFace;
using engine::FontFamily;
using engine::FontRun;

// Checks how text is divided between two font families, first on Font directly and then through
// the Text component. The Font tests compare runs, widths and rendered coverage, and replace font
// files with empty paths to reach the fallbacks. Those replacements and the open fonts are state
// shared by all callers of Font, which is why the fixtures call ReleaseAll. The Text tests then
// check wrapping, colour segments and best fit against widths measured by Font itself, so few
// pixel widths are written down as numbers.
constexpr std::string_view kDejaVu = "DejaVuSans.ttf";
constexpr std::string_view kDejaVuBold = "DejaVuSans-Bold.ttf";
constexpr std::string_view kCjk = "wqy-microhei.ttc";
// 17 bytes in UTF-8: "Gold " takes 5, the two ideographs 3 each, and " 1,250" takes 6. The runs
// therefore meet at bytes 5 and 11.
constexpr const char* kMixed = "Gold 金币 1,250";

// Each test starts and ends with no font open and nothing set for tests.
class FontTest : public ::testing::Test {
 protected:
  FontTest() { Font::ReleaseAll(); }
  ~FontTest() override { Font::ReleaseAll(); }

  // Has to return void, because a failing ASSERT leaves the function with a plain return.
  static void RequireBothFonts() {
    ASSERT_FALSE(Font::FindFontFile(kDejaVu).empty()) << "fonts-dejavu-core is missing: scripts/setup installs it";
    ASSERT_FALSE(Font::FindFontFile(kCjk).empty()) << "fonts-wqy-microhei is missing: scripts/setup installs it";
  }

  // Run offsets count bytes, not characters, and end is exclusive: {5, 11} cuts out the six bytes
  // of the two ideographs.
  static std::string_view Slice(std::string_view text, const FontRun& run) {
    return text.substr(run.begin, run.end - run.begin);
  }

  // Sums the coverage bytes as a measure of how much is drawn. The 0L makes std::accumulate add in
  // long, not in the byte type.
  static long Ink(const std::vector<std::uint8_t>& coverage) {
    return std::accumulate(coverage.begin(), coverage.end(), 0L);
  }
};

TEST_F(FontTest, SplitsATextIntoRunsByTheFontThatHasItsCharacters) {
  RequireBothFonts();
  struct Case {
    std::string text;
    std::vector<FontRun> runs;
  };
  // Offsets again follow the UTF-8 lengths. Cyrillic and Greek letters take two bytes, so the
  // second text ends at 12 + 2 + 8 + 1 + 6 = 29. The narrow no-break space takes three bytes and
  // the ordinary one two, which gives 14 for the grouped numbers.
  const std::vector<Case> cases = {
      {kMixed, {{0, 5, FontFamily::DejaVu}, {5, 11, FontFamily::Cjk}, {11, 17, FontFamily::DejaVu}}},
      {"Привет, Γειά σου", {{0, 29, FontFamily::DejaVu}}},  // Cyrillic and Greek are DejaVu's
      {"干得好！", {{0, 12, FontFamily::Cjk}}},              // full-width punctuation too
      {"1\u202F250 1\u00A0250", {{0, 14, FontFamily::DejaVu}}},  // the no-break spaces of grouped numbers
      {"", {}},
  };
  Font& font = Font::Get(FontFace::Regular);
  for (const Case& c : cases) EXPECT_EQ(font.Runs(c.text, 40), c.runs) << c.text;
}

TEST_F(FontTest, MeasuresAndDrawsEachRunWithItsOwnFont) {
  RequireBothFonts();
  const std::string_view text = kMixed;
  for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
    SCOPED_TRACE(face == FontFace::Bold ? "bold" : "regular");
    Font& font = Font::Get(face);
    const std::vector<FontRun> runs = font.Runs(text, 40);
    ASSERT_EQ(runs.size(), 3u);
    // The whole text must be exactly as wide as its runs added up, with no extra spacing or
    // rounding where the font changes.
    int sum = 0;
    for (const FontRun& run : runs) sum += font.MeasureWidth(Slice(text, run), 40);
    EXPECT_EQ(font.MeasureWidth(text, 40), sum);

    std::vector<std::uint8_t> line;
    int width = 0;
    ASSERT_TRUE(font.RenderCoverage(text, 40, line, width));
    const int height = font.Height(40);
    EXPECT_EQ(width, sum);
    // Coverage is one byte per pixel, stored row by row. The size is asserted first because the
    // loops below index into it.
    ASSERT_EQ(line.size(), static_cast<std::size_t>(width * height));

    // Each run's pixels are the run drawn alone, where its measured prefix
    // ends: the columns that colour runs and carets are placed by.
    int x = 0;
    for (const FontRun& run : runs) {
      std::vector<std::uint8_t> alone;
      int runWidth = 0;
      ASSERT_TRUE(font.RenderCoverage(Slice(text, run), 40, alone, runWidth));
      EXPECT_EQ(x, font.MeasureWidth(text.substr(0, run.begin), 40));
      EXPECT_GT(Ink(alone), 0);
      for (int y = 0; y < height; ++y)
        for (int i = 0; i < runWidth; ++i)
          ASSERT_EQ(line[static_cast<std::size_t>(y * width + x + i)],
                    alone[static_cast<std::size_t>(y * runWidth + i)])
              << "run at " << run.begin << ", pixel " << i << "," << y;
      x += runWidth;
    }
  }
  // Ideographs are one em wide in Micro Hei (DejaVu's empty boxes are not),
  // and the bold face emboldens them.
  EXPECT_NEAR(Font::Get(FontFace::Regular).MeasureWidth("金币", 40), 80, 1);
  // The same two characters in both faces: the bold ones must carry over a tenth more coverage, so
  // a bold face that merely reuses the regular shapes fails.
  std::vector<std::uint8_t> regular, bold;
  int w = 0;
  ASSERT_TRUE(Font::Get(FontFace::Regular).RenderCoverage("金币", 40, regular, w));
  ASSERT_TRUE(Font::Get(FontFace::Bold).RenderCoverage("金币", 40, bold, w));
  EXPECT_GT(Ink(bold), Ink(regular) * 11 / 10);
}

TEST_F(FontTest, AMissingChineseFontIsLoggedOnceAndDejaVuDrawsThoseCharacters) {
  ASSERT_FALSE(Font::FindFontFile(kDejaVu).empty());
  // An empty path makes the Chinese font count as not found, whether or not it is installed.
  Font::SetFileForTests(kCjk, {});
  engine::LogCapture log;
  Font& regular = Font::Get(FontFace::Regular);
  Font& bold = Font::Get(FontFace::Bold);
  // Measured before any Chinese text, to show that the missing font is not reported until a
  // character needs it.
  EXPECT_GT(regular.MeasureWidth("Gold", 40), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "Latin text does not need the Chinese font";

  EXPECT_EQ(regular.Runs(kMixed, 40), (std::vector<FontRun>{{0, 17, FontFamily::DejaVu}}));
  EXPECT_GT(regular.MeasureWidth("金币", 40), 0);
  std::vector<std::uint8_t> coverage;
  int width = 0;
  EXPECT_TRUE(regular.RenderCoverage(kMixed, 40, coverage, width));
  // Another face and another size, either of which could bring a second warning if the log were
  // kept per font object or per size.
  EXPECT_GT(bold.MeasureWidth("金币", 20), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "one warning for every face and size";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "wqy-microhei.ttc not found (install fonts-wqy-microhei"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(FontTest, WithoutDejaVuTheChineseFontDrawsEverythingAndWithNeitherNothingIs) {
  ASSERT_FALSE(Font::FindFontFile(kCjk).empty());
  Font::SetFileForTests(kDejaVu, {});
  Font::SetFileForTests(kDejaVuBold, {});
  engine::LogCapture log;
  Font& font = Font::Get(FontFace::Regular);
  EXPECT_TRUE(font.available());
  EXPECT_EQ(font.Runs(kMixed, 40), (std::vector<FontRun>{{0, 17, FontFamily::Cjk}}));
  EXPECT_GT(font.MeasureWidth("Gold", 40), 0);
  EXPECT_GT(font.Height(40), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DejaVuSans.ttf not found (install fonts-dejavu-core"));

  // ReleaseAll also drops the replaced files, so both families have to be taken away again before
  // the next Get.
  Font::ReleaseAll();
  Font::SetFileForTests(kDejaVu, {});
  Font::SetFileForTests(kCjk, {});
  Font& none = Font::Get(FontFace::Regular);
  std::vector<std::uint8_t> coverage;
  int width = 0;
  // With no font at all the calls still return: zero for sizes and false for rendering.
  EXPECT_FALSE(none.available());
  EXPECT_EQ(none.MeasureWidth(kMixed, 40), 0);
  EXPECT_EQ(none.Height(40), 0);
  EXPECT_FALSE(none.RenderCoverage(kMixed, 40, coverage, width));
}

// The Text component over mixed runs, on the test canvas (scale 0.5).
class MixedTextTest : public uitest::UiTest {
 protected:
  ~MixedTextTest() override { Font::ReleaseAll(); }

  // Size and font size are in canvas units; a font size of 40 is therefore rendered at 20 pixels,
  // the size Px measures with.
  engine::Text* MakeText(const std::string& s, engine::Vector2 size) {
    engine::Text* text =
        MakeRect("Text", root(), {0.5f, 0.5f}, {0, 0}, size)->gameObject()->AddComponent<engine::Text>();
    text->text = s;
    text->fontSize = 40;
    return text;
  }
  // Pixel widths at the text's rendered size, 40 canvas units at scale 0.5.
  static int Px(std::string_view s) { return Font::Get(FontFace::Regular).MeasureWidth(s, 20); }
  // Dividing pixels by this gives canvas units: 30 pixels are 60 units.
  static constexpr float kScale = 0.5f;
};

TEST_F(MixedTextTest, WrapsAcrossARunBoundaryAndColoursRunsWhereTheirPixelsAre) {
  ASSERT_FALSE(Font::FindFontFile(kCjk).empty()) << "fonts-wqy-microhei is missing: scripts/setup installs it";
  // Two pixels wider than "Gold 金币", so the number cannot fit on the first line. The break falls
  // at the space, which then belongs to neither line.
  engine::Text* wrapped = MakeText(kMixed, {static_cast<float>(Px("Gold 金币") + 2) / kScale, 400});
  ASSERT_EQ(wrapped->lineCount(), 2);
  EXPECT_EQ(wrapped->LineText(0), "Gold 金币");
  EXPECT_EQ(wrapped->LineText(1), "1,250");
  EXPECT_FLOAT_EQ(wrapped->renderedSize().x, static_cast<float>(Px("Gold 金币")) / kScale);

  // Wide enough for one line. The first colour ends between the two ideographs, so a colour
  // boundary falls inside a font run while the red segment itself spans both fonts.
  engine::Text* coloured = MakeText("<color=#FF0000>Gold 金</color>币 <color=green>1,250</color>", {2000, 200});
  const engine::VertexHelper& mesh = coloured->GetMesh();
  // Three colour segments with one quad of four vertices each.
  ASSERT_EQ(mesh.currentVertCount(), 12);
  const float left = mesh.vertices()[0].position.x;
  // Quads from the left edge of each segment: red, the graphic's colour, green.
  const std::vector<std::string_view> prefixes = {"", "Gold 金", "Gold 金币 "};
  for (std::size_t q = 0; q < prefixes.size(); ++q)
    EXPECT_NEAR(mesh.vertices()[q * 4].position.x - left, static_cast<float>(Px(prefixes[q])) / kScale, 0.01f)
        << "segment " << q;
  // Vertex 10 belongs to the third quad, vertices 8 to 11, and lies on its right edge, so its
  // distance from the left is the width of the whole line.
  EXPECT_NEAR(mesh.vertices()[10].position.x - left, static_cast<float>(Px("Gold 金币 1,250")) / kScale, 0.01f);
  EXPECT_EQ(mesh.vertices()[0].color, engine::Color32(255, 0, 0, 255));
  EXPECT_EQ(mesh.vertices()[8].color, engine::Color32(0, 128, 0, 255));
  // The texture is as wide as the text without its tags.
  EXPECT_EQ(coloured->mainTexture()->width(), Px("Gold 金币 1,250"));
}

TEST_F(MixedTextTest, BestFitKeepsEveryChineseCharacterInsideTheRectangle) {
  const std::string sentence = "我们使用您的数据来展示适合您的广告并改进游戏。无论您如何选择，都可以继续游戏。";
  engine::Text* text = MakeText(sentence, {400, 160});
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 10;
  text->resizeTextMaxSize = 80;
  const int size = text->usedFontSize();
  // Strictly between the limits, so the size comes from fitting the rectangle and not from
  // stopping at 10 or 80.
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 80);
  std::string joined;
  for (int i = 0; i < text->lineCount(); ++i) {
    joined += text->LineText(i);
    // rfind with position 0 can match only at the start, so this checks that no line begins with a
    // closing comma or full stop.
    for (const char* closing : {"，", "。"})
      EXPECT_NE(text->LineText(i).rfind(closing, 0), 0u) << "line " << i << " starts with " << closing;
  }
  // The sentence has no spaces to drop at a break, so the joined lines must give back every
  // character.
  EXPECT_EQ(joined, sentence);
  EXPECT_LE(text->renderedSize().x, 400);
  EXPECT_LE(text->renderedSize().y, 160);
}

}  // namespace
