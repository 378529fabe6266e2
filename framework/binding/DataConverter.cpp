/*
 * Converts one value through a single switch over the wanted kind, keeping no state between calls.
 * The text kinds share Formatted, two of them followed by a change of case; the number kinds hand
 * back a value already of the right kind and otherwise parse its text; the two truth kinds share
 * one test. Whatever fails to parse ends in defaultValue, so a conversion always yields a result.
 */
#include "framework/binding/DataConverter.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>

#include "engine/math/Mathf.h"
#include "foundation/text/TextFormat.h"
#include "foundation/text/VectorText.h"
#include "framework/binding/NumberText.h"

namespace {

using Kind = BindingValue::Kind;

// Numbers and truth values keep their own type here, so that the formatter can write them in the
// culture it is given. Turned into text first, they would reach it already spelled out.
TarsinExtra::FormatArg ArgOf(const BindingValue& data) {
  if (data.IsNone()) return {};
  switch (data.kind()) {
    case Kind::Bool:
      return *data.Get<bool>();
    case Kind::Int:
      return *data.Get<std::int32_t>();
    case Kind::Long:
      return *data.Get<std::int64_t>();
    case Kind::Float:
      return *data.Get<float>();
    case Kind::Double:
      return *data.Get<double>();
    default:
      return data.ToString();
  }
}

// The root locale keeps the result the same on every device: under Turkish rules "i" would become
// a dotted capital. The length may change, as "ß" becomes "SS".
std::string ChangeCase(const std::string& text, bool upper) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  if (upper) {
    unicode.toUpper(icu::Locale::getRoot());
  } else {
    unicode.toLower(icu::Locale::getRoot());
  }
  std::string result;
  unicode.toUTF8String(result);
  return result;
}

BindingValue Of(BindingValue::Storage storage) { return BindingValue(std::move(storage)); }

}  // namespace

std::string DataConverter::Formatted(const BindingValue& data) const {
  const TarsinExtra::FormatArg arg = ArgOf(data);
  return TarsinExtra::TextFormat::FormatList(TarsinExtra::NumberCulture::Shown(), format,
                                             std::span<const TarsinExtra::FormatArg>(&arg, 1));
}

bool DataConverter::Truth(const BindingValue& data) const {
  if (data.IsNone()) return false;
  switch (data.kind()) {
    case Kind::Bool:
      return *data.Get<bool>();
    case Kind::Int:
      return *data.Get<std::int32_t>() != 0;
    case Kind::Long:
      return *data.Get<std::int64_t>() != 0;
    case Kind::Float:
      return *data.Get<float>() != 0;
    case Kind::Double:
      return *data.Get<double>() != 0;
    case Kind::Text:
      // The text "2" is true and "0" false. A text that is no 32-bit integer, such as "yes" or
      // "1.5", takes its truth from defaultValue, where 0.5 truncates to 0 and so counts as false.
      if (const auto parsed = NumberText::ParseInt32(*data.Get<std::string>())) return *parsed != 0;
      return engine::Mathf::SaturatingToInt(defaultValue) != 0;
    default:
      // Any other kind is true simply because it is not none.
      return true;
  }
}

BindingValue DataConverter::Convert(const BindingValue& data, Type as) const {
  switch (as) {
    case Type::None:
      return data;
    case Type::String:
    case Type::CapitalizedString:
      return Of(Formatted(data));
    case Type::LowerCaseString:
      return Of(ChangeCase(Formatted(data), false));
    case Type::UpperCaseString:
      return Of(ChangeCase(Formatted(data), true));
    case Type::Int:
      if (data.kind() == Kind::Int) return data;
      // The whole text must be an integer: "2.5" gives defaultValue, not 2.
      return Of(NumberText::ParseInt32(data.ToString()).value_or(engine::Mathf::SaturatingToInt(defaultValue)));
    case Type::Long:
      if (data.kind() == Kind::Long) return data;
      return Of(NumberText::ParseInt64(data.ToString()).value_or(engine::Mathf::SaturatingToLong(defaultValue)));
    case Type::Float: {
      if (data.kind() == Kind::Float) return data;
      float parsed = 0;
      return Of(Extensions::TryParseFloat(data.ToString(), parsed) ? parsed : static_cast<float>(defaultValue));
    }
    case Type::Double:
      if (data.kind() == Kind::Double) return data;
      return Of(NumberText::ParseDouble(data.ToString()).value_or(defaultValue));
    case Type::Bool:
      return Of(Truth(data));
    // A missing value counts as false, so here it gives true.
    case Type::NotBool:
      return Of(!Truth(data));
  }
  // Reached only when the kind is a number outside the enum; the value then passes unchanged, as
  // with None.
  return data;
}
