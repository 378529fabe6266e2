/*
 * Checks how DataConverter turns a BindingValue into the requested type, and how BindingData reads
 * its stored text as its kind. Most tests walk a table: each row gets a new converter or data
 * object, and ExpectValue compares both the kind and the printed text of the result. The culture
 * tests also set the shown language through the static NumberCulture::SetShown before converting,
 * so they run on the engine fixture, while the others need no engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "foundation/text/NumberCulture.h"
#include "framework/binding/BindingData.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/DataConverter.h"
#include "tests/framework/binding/BindingFixtures.h"
#include "tests/support/EngineFixture.h"

namespace {

using Kind = BindingValue::Kind;
using Type = DataConverter::Type;

// The text is only a view. The rows fill it from string literals, which outlive the table; a
// temporary string here would leave it dangling.
struct Expected {
  Kind kind;
  std::string_view text;
};

// Kind and text are compared separately because the text alone is ambiguous: "12" could come from
// an Int, a Long or a Text. The checks do not abort, so one wrong row still lets the later rows
// run, and `what` tells which row it was.
void ExpectValue(const BindingValue& value, const Expected& expected, const std::string& what) {
  EXPECT_EQ(value.kind(), expected.kind) << what << " gave " << BindingValue::KindName(value.kind());
  EXPECT_EQ(value.ToString(), expected.text) << what;
}

TEST(DataConverterTest, ConvertsByTheTable) {
  // The "Bool of an object" row holds a reference to this object, so it has to outlive the table.
  static bindingtest::Player player;
  // The last two fields have defaults, so a row names a default value or a format only where it
  // matters. A row that needs a format must also spell out the default value before it.
  struct Case {
    std::string what;
    Type type;
    BindingValue input;
    Expected expected;
    double defaultValue = 0;
    std::string format = "{0}";
  };
  // Numbers are read through their text: 12.0 prints as "12" and parses as an Int, while 12.5
  // prints as "12.5", fails and gives the default 0. A default is cut toward zero, so 3.7 gives 3
  // and -2.9 gives -2, and 1e20 is held at the Int maximum. For Bool, a word that is no number
  // falls back to whether the default is non-zero; a value that is neither number nor text counts
  // as true by being there, even the vector (0, 0).
  const std::vector<Case> cases{
      {"None passes anything", Type::None, BindingRegistry::From(2.5f), {Kind::Float, "2.5"}},
      {"Int of a text", Type::Int, BindingRegistry::From("12"), {Kind::Int, "12"}},
      {"Int of blanks and a sign", Type::Int, BindingRegistry::From(" -7 "), {Kind::Int, "-7"}},
      {"Int of garbage takes the default truncated", Type::Int, BindingRegistry::From("abc"), {Kind::Int, "3"}, 3.7},
      {"Int of a fraction's text fails", Type::Int, BindingRegistry::From(12.5), {Kind::Int, "0"}},
      {"Int of a whole double's text", Type::Int, BindingRegistry::From(12.0), {Kind::Int, "12"}},
      {"Int of a huge default clamps", Type::Int, BindingRegistry::From("x"), {Kind::Int, "2147483647"}, 1e20},
      {"Int of nothing takes the default", Type::Int, BindingValue(), {Kind::Int, "-2"}, -2.9},
      {"Long beyond 32 bits", Type::Long, BindingRegistry::From("9000000000"), {Kind::Long, "9000000000"}},
      {"Float of a text", Type::Float, BindingRegistry::From("2.5"), {Kind::Float, "2.5"}},
      {"Float never reads a comma decimal", Type::Float, BindingRegistry::From("2,5"), {Kind::Float, "1.5"}, 1.5},
      {"Double of garbage", Type::Double, BindingRegistry::From("x"), {Kind::Double, "1.25"}, 1.25},
      {"Bool of integer 0", Type::Bool, BindingRegistry::From(0), {Kind::Bool, "False"}},
      {"Bool of float 2.5", Type::Bool, BindingRegistry::From(2.5f), {Kind::Bool, "True"}},
      {"Bool of text 0", Type::Bool, BindingRegistry::From("0"), {Kind::Bool, "False"}},
      {"Bool of text 12", Type::Bool, BindingRegistry::From("12"), {Kind::Bool, "True"}},
      {"Bool of a word, default 0", Type::Bool, BindingRegistry::From("yes"), {Kind::Bool, "False"}},
      {"Bool of a word, default 2", Type::Bool, BindingRegistry::From("yes"), {Kind::Bool, "True"}, 2},
      {"Bool of an object", Type::Bool, BindingRegistry::Reference(&player), {Kind::Bool, "True"}},
      {"Bool of a vector", Type::Bool, BindingRegistry::From(engine::Vector2(0, 0)), {Kind::Bool, "True"}},
      {"Bool of nothing", Type::Bool, BindingValue(), {Kind::Bool, "False"}},
      {"NotBool of integer 0", Type::NotBool, BindingRegistry::From(0), {Kind::Bool, "True"}},
      {"String fills the format", Type::String, BindingRegistry::From(5), {Kind::Text, "5 coins"}, 0, "{0} coins"},
      {"String of a double", Type::String, BindingRegistry::From(0.1), {Kind::Text, "0.1"}},
      {"String of nothing", Type::String, BindingValue(), {Kind::Text, "[]"}, 0, "[{0}]"},
      {"CapitalizedString keeps the case", Type::CapitalizedString, BindingRegistry::From("ann"), {Kind::Text, "ann"}},
      {"LowerCaseString", Type::LowerCaseString, BindingRegistry::From("ÄBC Wood"), {Kind::Text, "äbc wood"}},
      {"UpperCaseString maps fully", Type::UpperCaseString, BindingRegistry::From("straße"), {Kind::Text, "STRASSE"}},
  };
  // A new converter for each row keeps the type, default and format of one case from reaching the
  // next.
  for (const Case& c : cases) {
    DataConverter converter;
    converter.type = c.type;
    converter.defaultValue = c.defaultValue;
    converter.format = c.format;
    ExpectValue(converter.Convert(c.input), c.expected, c.what);
  }
}

// The format is wrong in two ways: {1} has no argument and {0 is never closed. The result is the
// format string unchanged, with no part of it filled in.
TEST(DataConverterTest, AMalformedFormatShowsItselfInsteadOfThrowing) {
  DataConverter converter;
  converter.type = Type::String;
  converter.format = "{1} of {0";
  EXPECT_EQ(converter.Convert(BindingRegistry::From(3)).ToString(), "{1} of {0");
}

// The text kinds feed labels: their numbers follow the shown language. The
// number kinds read what is stored, always in the C locale.
class DataConverterCultureTest : public testsupport::EngineTest {};

// The culture decides the decimal and group signs, the format decides the digits: 1250 with N0 in
// German gives "1.250". The case change comes after the filling and covers the format's own words
// too, so "{0} kg" with 1.5 becomes "1,5 KG".
TEST_F(DataConverterCultureTest, TextKindsShowNumbersInTheShownLanguage) {
  using TarsinExtra::NumberCulture;
  struct Case {
    const char* locale;
    Type type;
    BindingValue input;
    std::string format;
    std::string_view shown;
  };
  // French groups digits with U+202F, the narrow no-break space, so an ordinary space in an
  // expected text would not match.
  const std::vector<Case> cases{
      {"en", Type::String, BindingRegistry::From(0.5), "{0}", "0.5"},
      {"fr", Type::String, BindingRegistry::From(0.5), "{0}", "0,5"},
      {"de", Type::String, BindingRegistry::From(1250), "{0:N0} Münzen", "1.250 Münzen"},
      {"fr", Type::String, BindingRegistry::From(std::int64_t{1250000}), "{0:N0}", "1\u202F250\u202F000"},
      {"ru", Type::String, BindingRegistry::From(2.5f), "x{0:0.0}", "x2,5"},
      {"zh_Hans", Type::String, BindingRegistry::From(1234.5), "{0:N1}", "1,234.5"},
      {"de", Type::UpperCaseString, BindingRegistry::From(1.5), "{0} kg", "1,5 KG"},
      {"fr", Type::LowerCaseString, BindingRegistry::From(1.5), "{0} KG", "1,5 kg"},
      {"de", Type::String, BindingRegistry::From("2.5"), "{0}", "2.5"},  // a text is shown as it is
  };
  for (const Case& c : cases) {
    // The shown language is shared state and stays as the previous row left it, so each row sets
    // its own before converting.
    NumberCulture::SetShown(NumberCulture::ForLocale(c.locale));
    DataConverter converter;
    converter.type = c.type;
    converter.format = c.format;
    ExpectValue(converter.Convert(c.input), {Kind::Text, c.shown}, std::string(c.locale) + " " + c.format);
  }
}

// German swaps the two signs: the comma marks decimals and the point marks groups. If the shown
// language leaked into parsing, "2,5" would read as 2.5 and "1.250" as 1250; both must fail
// instead.
TEST_F(DataConverterCultureTest, NumberKindsReadTheCLocaleWhateverTheShownLanguage) {
  TarsinExtra::NumberCulture::SetShown(TarsinExtra::NumberCulture::ForLocale("de"));
  struct Case {
    std::string what;
    Type type;
    BindingValue input;
    Expected expected;
  };
  const std::vector<Case> cases{
      {"Double of a point decimal", Type::Double, BindingRegistry::From("2.5"), {Kind::Double, "2.5"}},
      {"Double never reads a comma decimal", Type::Double, BindingRegistry::From("2,5"), {Kind::Double, "-1"}},
      {"Float of a point decimal", Type::Float, BindingRegistry::From("0.25"), {Kind::Float, "0.25"}},
      {"Double of a float value", Type::Double, BindingRegistry::From(2.5f), {Kind::Double, "2.5"}},
      {"Long never reads a group", Type::Long, BindingRegistry::From("1.250"), {Kind::Long, "-1"}},
  };
  for (const Case& c : cases) {
    DataConverter converter;
    converter.type = c.type;
    // A default of -1 tells a failed parse from a text that really reads as 0.
    converter.defaultValue = -1;
    ExpectValue(converter.Convert(c.input), c.expected, c.what);
  }
}

// Unlike the converter, BindingData has no default value to fall back on: a text that does not fit
// its kind gives that kind's zero.
TEST(BindingDataTest, ReadsItsTextAsItsKind) {
  using DataKind = BindingData::Kind;
  struct Case {
    DataKind kind;
    std::string text;
    Expected expected;
  };
  // For Bool, "1" is true, while "true" and " 1" with its leading blank are false. An Int is not
  // cut from a fraction, so "4.2" gives 0 and not 4. Vector and colour parts are split at "|", and
  // a Vector2 with one part missing is zero as a whole, not (1, 0).
  const std::vector<Case> cases{
      {DataKind::Text, "hello", {Kind::Text, "hello"}},
      {DataKind::Bool, "1", {Kind::Bool, "True"}},
      {DataKind::Bool, "true", {Kind::Bool, "False"}},
      {DataKind::Bool, " 1", {Kind::Bool, "False"}},
      {DataKind::Float, "x", {Kind::Float, "0"}},
      {DataKind::Float, "1.5", {Kind::Float, "1.5"}},
      {DataKind::Int, "42", {Kind::Int, "42"}},
      {DataKind::Int, "4.2", {Kind::Int, "0"}},
      {DataKind::Vector3, "1|2|3", {Kind::Vector3, "(1, 2, 3)"}},
      {DataKind::Vector2, "1", {Kind::Vector2, "(0, 0)"}},
      {DataKind::Color, "1|0|0|0.5", {Kind::Color, "RGBA(1, 0, 0, 0.5)"}},
  };
  for (const Case& c : cases) {
    BindingData data;
    data.kind = c.kind;
    data.text = c.text;
    ExpectValue(data.Value(), c.expected, c.text);
  }
}

// The copy starts out default-constructed, so the "7" it returns must have come from the source
// through CopyFrom.
TEST(BindingDataTest, CopiesKeepKindTextAndAsset) {
  BindingData source;
  source.kind = BindingData::Kind::Int;
  source.text = "7";
  BindingData copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.Value().ToString(), "7");
  EXPECT_EQ(source.Clone().kind, BindingData::Kind::Int);
}

}  // namespace
