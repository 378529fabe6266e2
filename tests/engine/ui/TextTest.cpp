// Text measured, wrapped and rendered with DejaVu Sans through SDL2_ttf,
// and its rich-text colour runs.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color32;
using engine::RichText;
using engine::Text;
using engine::Vector2;
using uitest::UiTest;

// Puts a text on the fixture's canvas, changes its fields and reads the layout back at once, with
// no frame in between, so the getters must notice the changes themselves. Line counts, sizes and
// line texts come from the layout, while GetMesh gives the quads and brings the texture up to
// date. Sizes that depend on the font are checked against bounds or against each other, not as
// exact numbers. The markup parser is tested on its own at the end, without the engine fixture.
class TextTest : public UiTest {
 protected:
  // The anchors sit together at the canvas centre, so `size` is the exact room the text has and
  // the mesh coordinates are measured from the middle of it.
  Text* MakeText(const std::string& s, Vector2 size, int fontSize = 40) {
    Text* text = MakeRect("Text", root(), {0.5f, 0.5f}, {0, 0}, size)->gameObject()->AddComponent<Text>();
    text->text = s;
    text->fontSize = fontSize;
    return text;
  }
  // Its words are parted by single spaces, so wrapped lines joined by one space must give it back
  // exactly.
  static constexpr const char* kSentence = "The quick brown fox jumps over the lazy dog";
};

TEST_F(TextTest, TheFontIsInstalledAndMeasures) {
  // An assertion, because without the font the measurements below would mean nothing.
  ASSERT_TRUE(engine::Font::Get(engine::FontFace::Regular).available())
      << "fonts-dejavu-core is missing: scripts/setup installs it";
  Text* shortText = MakeText("Gold", {1000, 200});
  Text* longText = MakeText("Gold 1000", {1000, 200});
  EXPECT_GT(shortText->preferredWidth(), 40);
  EXPECT_GT(longText->preferredWidth(), shortText->preferredWidth());
  EXPECT_GT(shortText->preferredHeight(), 40);
  // Kept before the face changes, since the same text is then measured again in bold.
  const float regular = shortText->preferredWidth();
  shortText->font = engine::FontFace::Bold;
  EXPECT_GT(shortText->preferredWidth(), regular);
}

TEST_F(TextTest, WrapsAtTheRectangleWidthAndTruncatesByHeight) {
  // 1000 units of height leave room for the wrapped lines, so only the width decides the layout
  // here.
  Text* text = MakeText(kSentence, {300, 1000});
  ASSERT_GT(text->lineCount(), 1);
  std::string joined;
  for (int i = 0; i < text->lineCount(); ++i) {
    // The space at which a line breaks belongs to neither line, so it is put back here.
    if (i) joined += ' ';
    joined += text->LineText(i);
  }
  EXPECT_EQ(joined, kSentence);
  EXPECT_LE(text->renderedSize().x, 300);
  const int wrapped = text->lineCount();

  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  EXPECT_EQ(text->lineCount(), 1);
  EXPECT_GT(text->renderedSize().x, 300);

  text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  auto* rect = text->rectTransform();
  // The height divided by the line count is one line's height, and 2.2 of them hold two lines but
  // not three. Wrapping has to be on again by now, or the height would be that of a single line.
  rect->SetSizeDelta({300, text->renderedSize().y / static_cast<float>(wrapped) * 2.2f});
  EXPECT_EQ(text->lineCount(), 2);
  text->verticalOverflow = Text::VerticalWrapMode::Overflow;
  EXPECT_EQ(text->lineCount(), wrapped);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* text = MakeText(kSentence, {300, 120});
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 10;
  text->resizeTextMaxSize = 80;
  const int small = text->usedFontSize();
  EXPECT_GE(small, 10);
  // Below the upper limit, so it was the rectangle and not the limit that stopped the growth.
  EXPECT_LT(small, 80);
  EXPECT_LE(text->renderedSize().y, 120);
  text->fontSize = small + 1;
  text->resizeTextForBestFit = false;
  // Without this, lines past the bottom would be cut and the height could stay within 120 even at
  // the larger size.
  text->verticalOverflow = Text::VerticalWrapMode::Overflow;
  EXPECT_GT(text->renderedSize().y, 120) << "one size up no longer fits";

  text->resizeTextForBestFit = true;
  text->rectTransform()->SetSizeDelta({1000, 400});
  EXPECT_GT(text->usedFontSize(), small);
}

TEST_F(TextTest, RenderedOnlyWhenTheTextOrItsStyleChanges) {
  Text* text = MakeText("Level 3", {400, 100});
  text->GetMesh();
  const engine::Texture2D* texture = text->mainTexture();
  ASSERT_NE(texture, nullptr);
  const auto version = texture->version();
  bool anyInk = false;
  // Looks for a mostly opaque pixel, so that a blank texture cannot pass the version checks.
  for (const Color32& c : texture->GetPixels32()) anyInk = anyInk || c.a > 128;
  EXPECT_TRUE(anyInk);

  text->color = engine::Color(0.3f, 0.2f, 0.1f, 0.5f);
  text->rectTransform()->SetAnchoredPosition({50, 50});
  text->GetMesh();
  // Colour goes into the vertices and position into the transform, so neither needs the glyphs
  // drawn again.
  EXPECT_EQ(texture->version(), version);

  text->text = "Level 4";
  text->GetMesh();
  EXPECT_GT(text->mainTexture()->version(), version);
}

TEST_F(TextTest, ColourRunsGetTheirOwnQuads) {
  Text* text = MakeText("<color=#FF0000>Red</color> plain <color=green>Go</color>", {2000, 100});
  text->color = engine::Color(0, 0, 1, 0.5f);
  const engine::VertexHelper& mesh = text->GetMesh();
  // Three runs of four vertices, so the runs start at 0, 4 and 8.
  ASSERT_EQ(mesh.currentVertCount(), 12);
  // The tag replaces the red, green and blue, while the alpha still comes from the text: 0.5 * 255
  // rounds to 128.
  EXPECT_EQ(mesh.vertices()[0].color, Color32(255, 0, 0, 128));
  EXPECT_EQ(mesh.vertices()[4].color, Color32(0, 0, 255, 128));
  EXPECT_EQ(mesh.vertices()[8].color, Color32(0, 128, 0, 128));
  // The runs sit side by side along the line.
  EXPECT_FLOAT_EQ(mesh.vertices()[3].position.x, mesh.vertices()[4].position.x);
  EXPECT_EQ(text->LineText(0), "Red plain Go");

  text->supportRichText = false;
  EXPECT_EQ(text->LineText(0), "<color=#FF0000>Red</color> plain <color=green>Go</color>");
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
  Text* text = MakeText("Centre", {600, 300});
  text->alignment = engine::TextAnchor::MiddleCenter;
  const engine::VertexHelper& mesh = text->GetMesh();
  ASSERT_EQ(mesh.currentVertCount(), 4);
  // Vertices 0 and 2 are opposite corners, so their sum is zero when the block is centred, give or
  // take two units.
  EXPECT_NEAR(mesh.vertices()[0].position.x + mesh.vertices()[2].position.x, 0, 2);
  EXPECT_NEAR(mesh.vertices()[0].position.y + mesh.vertices()[2].position.y, 0, 2);
  text->alignment = engine::TextAnchor::LowerRight;
  const engine::VertexHelper& lower = text->GetMesh();
  // The rectangle reaches from -300 to 300 and from -150 to 150, and the block touches its right
  // and bottom edges.
  EXPECT_FLOAT_EQ(lower.vertices()[2].position.x, 300);
  EXPECT_FLOAT_EQ(lower.vertices()[0].position.y, -150);
}

TEST(RichTextTest, ParsesColourTagsAndLeavesTheRestAsWritten) {
  struct Case {
    std::string markup;
    std::string plain;
    // Half-open ranges into `plain`, not into the markup. Text outside a colour tag has no run.
    std::vector<engine::ColorRun> runs;
  };
  const Color32 red(255, 0, 0, 255), lime(0, 255, 0, 255), half(0x11, 0x22, 0x33, 0x80);
  // A closing tag goes back to the enclosing colour, so z is lime again after the red y. An
  // unclosed tag colours to the end, and an unknown colour leaves both its tags in the text.
  const std::vector<Case> cases = {
      {"plain", "plain", {}},
      {"<color=red>a</color>b", "ab", {{0, 1, red}}},
      {"<color=#00FF00>x<color=red>y</color>z</color>", "xyz", {{0, 1, lime}, {1, 2, red}, {2, 3, lime}}},
      {"<color=#11223380>open", "open", {{0, 4, half}}},
      {"<color=nope>x</color>", "<color=nope>x</color>", {}},
      {"a</color>b", "a</color>b", {}},
      {"<color=red", "<color=red", {}},
      {"<COLOR=Lime>k</COLOR>", "k", {{0, 1, lime}}},
  };
  for (const Case& c : cases) {
    const RichText parsed = RichText::Parse(c.markup);
    EXPECT_EQ(parsed.plain, c.plain) << c.markup;
    // Stops before the loop would index past a shorter result.
    ASSERT_EQ(parsed.runs.size(), c.runs.size()) << c.markup;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_EQ(parsed.runs[i].begin, c.runs[i].begin) << c.markup;
      EXPECT_EQ(parsed.runs[i].end, c.runs[i].end) << c.markup;
      EXPECT_EQ(parsed.runs[i].color, c.runs[i].color) << c.markup;
    }
  }
  EXPECT_EQ(RichText::ParseColor("green"), std::optional<Color32>(Color32(0, 128, 0, 255)));
  // Each short digit is doubled, so a becomes aa. Five digits fit no accepted form and give no
  // colour.
  EXPECT_EQ(RichText::ParseColor("#abc"), std::optional<Color32>(Color32(0xaa, 0xbb, 0xcc, 255)));
  EXPECT_EQ(RichText::ParseColor("#12345"), std::nullopt);
}

}  // namespace
