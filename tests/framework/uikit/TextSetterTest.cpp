// Text setters fill their template and write the text on their object; a
// template asking for more values than given is logged and shown as it
// stands, never thrown. TextConcat and FontReplace edit texts in place.
// Both write numbers in the shown culture of the engine run.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/uikit/AbstractTextSetter.h"
#include "foundation/text/NumberCulture.h"
#include "framework/uikit/TextTools.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::FormatArg;
using TarsinExtra::NumberCulture;
using TarsinExtra::TextSetter;

// U+202F narrow no-break space (French), U+00A0 no-break space (Russian).
#define NNBSP "\u202F"
// The spaces are macros because adjacent string literals are joined at compile time, which lets a
// case write "1" NBSP "250 coins" as one string.
#define NBSP "\u00A0"

// The tests make labels through MakeSetter and read back what was written, together with the
// engine log that the fixture inherits.
class TextSetterTest : public testsupport::EngineTest {
 protected:
  // Adds the text before the setter, on the same object. The member text follows the newest label,
  // so a test that makes several setters must ask each one for its own text.
  template <class S>
  S* MakeSetter(const std::string& pattern) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Label");
    text = go->AddComponent<engine::Text>();
    S* setter = go->AddComponent<S>();
    setter->replaceTemplate = pattern;
    return setter;
  }
  engine::Text* text = nullptr;
};

TEST_F(TextSetterTest, FillsTheTemplateWithTheValues) {
  struct Case {
    const char* name;
    std::string pattern;
    std::vector<FormatArg> values;
    std::string shown;
    bool warned;
  };
  // Values are picked by index, so "{1}: {0:0.#}" prints the second one first, and 2.25 rounds up
  // to 2.3. Having no values at all is not an error, but having some and still too few is: the
  // template is then shown unfilled with a warning.
  const std::vector<Case> cases{
      {"a number and a currency sign", "{0} $", {12}, "12 $", false},
      {"no values show the template", "{0} $", {}, "{0} $", false},
      {"no placeholders ignore the values", "Sold!", {12, "x"}, "Sold!", false},
      {"two values with a number format", "{1}: {0:0.#}", {2.25, "Level"}, "Level: 2.3", false},
      {"too few values", "{0} of {1}", {3}, "{0} of {1}", true},
      {"an unclosed brace", "{0", {3}, "{0", true},
      {"an unset template", "", {5}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case so that a warning from an earlier one is not counted again.
    log.Clear();
    TextSetter* setter = MakeSetter<TextSetter>(c.pattern);
    EXPECT_NO_THROW(setter->SetValues(c.values));
    EXPECT_EQ(text->text, c.shown);
    // Checked in both directions: a case that expects no warning fails if one is logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned);
    if (c.warned) {
      const auto entries = log.Entries();
      ASSERT_FALSE(entries.empty());
      EXPECT_EQ(entries.back().context, "Label");  // names the object whose template failed
      EXPECT_NE(entries.back().text.find(c.pattern), std::string::npos);
    }
    engine::DestroyImmediate(setter->gameObject());
  }
}

TEST_F(TextSetterTest, EachSetterKindWritesAndOverrideSkipsTheTemplate) {
  for (TarsinExtra::AbstractTextSetter* setter :
       std::vector<TarsinExtra::AbstractTextSetter*>{MakeSetter<TextSetter>("x{0}"),
                                                     MakeSetter<TarsinExtra::TextSetter_TMP>("x{0}"),
                                                     MakeSetter<TarsinExtra::TextSetter_TextMesh>("x{0}")}) {
    // All three setters exist before the loop begins, so the member text points to the last label
    // by now and cannot serve here.
    engine::Text* own = setter->GetComponent<engine::Text>();
    setter->Set(7);
    EXPECT_EQ(own->text, "x7");
    // The placeholder must survive as it stands, since this text is neither put into the template
    // nor treated as one.
    setter->OverrideSet("{0} plain");
    EXPECT_EQ(own->text, "{0} plain");
  }
}

TEST_F(TextSetterTest, ASetterWithoutATextDoesNothingAndSaysNothing) {
  auto* setter = engine::GameObject::Create("Bare")->AddComponent<TextSetter>();
  setter->replaceTemplate = "{0}";
  setter->Set(1);
  // Both ways of writing must cope with the absent text: no crash, and no warning either.
  setter->OverrideSet("x");
  EXPECT_EQ(setter->text(), nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextSetterTest, TextConcatAppendsLineByLineAndClearReplaces) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Log");
  auto* label = go->AddComponent<engine::Text>();
  auto* concat = go->AddComponent<TextConcat>();
  concat->Append(5);
  // The separator goes between pieces, so the first append to an empty text adds none.
  EXPECT_EQ(label->text, "5");
  concat->Append("five");
  EXPECT_EQ(label->text, "5\nfive");
  // Read at the time of each append: the new separator joins the next piece and the line break
  // already in the text stays.
  concat->separator = ", ";
  concat->Append(true);
  EXPECT_EQ(label->text, "5\nfive, True");
  concat->Clear("fresh");
  EXPECT_EQ(label->text, "fresh");
}

TEST_F(TextSetterTest, TemplatesShowTheirNumbersInTheShownLanguage) {
  struct Case {
    const char* locale;
    std::string pattern;
    FormatArg value;
    std::string shown;
  };
  // N0 asks for grouping, so 1250 gets the separator of its language. A plain {0} gives just the
  // digits, yet still uses the decimal sign of the language, as in 0,5 for French.
  const std::vector<Case> cases{
      {"en", "{0:N0} coins", 1250, "1,250 coins"},
      {"fr", "{0:N0} coins", 1250, "1" NNBSP "250 coins"},
      {"de", "{0:N0} coins", 1250, "1.250 coins"},
      {"ru", "{0:N0} coins", 1250, "1" NBSP "250 coins"},
      {"zh_Hans", "{0:N0} coins", 1250, "1,250 coins"},
      {"de", "{0:0.#}s", 2.25f, "2,3s"},
      {"fr", "{0}", 0.5, "0,5"},
      {"de", "Level {0}", 1250, "Level 1250"},  // no grouping unless the format asks
      {"", "{0:N1}", 1234.5, "1,234.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.pattern);
    // Set before the setter writes, because the numbers are formatted when the text is filled.
    NumberCulture::SetShown(NumberCulture::ForLocale(c.locale));
    TextSetter* setter = MakeSetter<TextSetter>(c.pattern);
    setter->Set(c.value);
    EXPECT_EQ(text->text, c.shown);
    engine::DestroyImmediate(setter->gameObject());
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextSetterTest, TextConcatShowsItsNumbersInTheShownLanguage) {
  struct Case {
    const char* locale;
    FormatArg value;
    std::string shown;
  };
  // The last pair shows that just numbers follow the culture: the string "1.5" keeps its point in
  // German, where the number 2.5 would get a comma.
  const std::vector<Case> cases{
      {"en", 2.5, "2.5"}, {"fr", 2.5, "2,5"}, {"de", -0.25f, "-0,25"}, {"ru", 1250, "1250"}, {"de", "1.5", "1.5"},
  };
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Log");
  auto* label = go->AddComponent<engine::Text>();
  auto* concat = go->AddComponent<TextConcat>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    NumberCulture::SetShown(NumberCulture::ForLocale(c.locale));
    // Clear replaces the whole text, so one label can serve all cases without anything left from
    // the case before.
    concat->Clear(c.value);
    EXPECT_EQ(label->text, c.shown) << "Clear";
    concat->Append(c.value);
    EXPECT_EQ(label->text, c.shown + "\n" + c.shown) << "Append";
  }
}

TEST_F(TextSetterTest, FontReplaceReachesSwitchedOffTextsBelow) {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Root");
  auto* top = root->AddComponent<engine::Text>();
  engine::GameObject* hidden = engine::GameObject::CreateWith<engine::RectTransform>("Hidden", root->transform());
  auto* below = hidden->AddComponent<engine::Text>();
  // Switched off before Replace runs, so a search limited to active objects would miss this text.
  hidden->SetActive(false);
  auto* replace = root->AddComponent<FontReplace>();
  replace->Replace();
  EXPECT_EQ(top->font, engine::FontFace::Bold);
  EXPECT_EQ(below->font, engine::FontFace::Bold);
  // The Italic style gives the Regular face, so this second pass also shows that a font already
  // replaced is replaced again.
  replace->style = FontReplace::FontStyle::Italic;
  replace->Replace();
  EXPECT_EQ(below->font, engine::FontFace::Regular);
}

}  // namespace
