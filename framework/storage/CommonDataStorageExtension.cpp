/*
 * Converts boxed values to the type a caller asks for and defines the typed accessors over the
 * storage. A read starts in the header's Get and goes through To into a Convert, whose
 * specialisations here visit the variant with the helpers above them. A helper that cannot
 * represent the input returns no value, and that empty result travels up to Get, which logs it and
 * gives the default. A write converts nothing and boxes the value under its own type.
 */
#include "framework/storage/CommonDataStorageExtension.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/logging/Logger.h"
#include "foundation/text/TextFormat.h"

namespace {

// A lambda naming the held type beats a const auto& one, so that catch-all takes only the
// alternatives not listed.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Text of blanks only ends here; otherwise substr would be called with npos and throw.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A whole number or floating text in the C locale; blanks around it and a
// leading '+' are allowed.
template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trimmed(text);
  // std::from_chars accepts no leading '+', so one is dropped first. A second, as in "++5", or a
  // blank after it, as in "+ 5", is refused.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.starts_with('+') || text.starts_with(' ')) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be used up: as an integer, "12abc" stops at 'a' and "3.5" at the point,
  // so both fail. A number too large for T fails through the error code.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A floating value to an integer type: to the nearest, halves to even; NaN
// and values outside the type are errors.
template <class I>
std::optional<I> ToInteger(double value) {
  // A NaN has to leave here: both range comparisons below are false for it, and the cast would
  // then be undefined.
  if (std::isnan(value)) return std::nullopt;
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Rounding precedes the range
  // check because it can carry a value over the edge.
  const double whole = std::nearbyint(value);
  // Both bounds are powers of two, exact in a double.
  const double low = static_cast<double>(std::numeric_limits<I>::min());
  // One past the largest value, hence the >= below. For 32 bits, 2147483647.4 rounds to 2147483647
  // and passes, while 2147483647.5 rounds to 2147483648 and is refused. The 64-bit maximum has no
  // exact double, so it cannot serve as the bound.
  const double high = -low;
  if (whole < low || whole >= high) return std::nullopt;
  return static_cast<I>(whole);
}

template <class I>
std::optional<I> NarrowInteger(std::int64_t value) {
  if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max()) return std::nullopt;
  return static_cast<I>(value);
}

// Texts are read as whole 64-bit numbers and then narrowed, so "3000000000" parses but is no
// Int32. They skip the floating path: a stored double 3.5 reads as 4, but the text "3.5" is an
// error.
template <class I>
std::optional<I> IntegerFrom(const BoxedValue& input) {
  return std::visit(Overloaded{[](bool b) -> std::optional<I> { return static_cast<I>(b ? 1 : 0); },
                               [](std::int32_t v) { return NarrowInteger<I>(v); },
                               [](std::int64_t v) { return NarrowInteger<I>(v); },
                               [](float v) { return ToInteger<I>(v); },
                               [](double v) { return ToInteger<I>(v); },
                               [](const std::string& text) -> std::optional<I> {
                                 const std::optional<std::int64_t> parsed = Parse<std::int64_t>(text);
                                 return parsed ? NarrowInteger<I>(*parsed) : std::nullopt;
                               },
                               [](const auto&) -> std::optional<I> { return std::nullopt; }},
                    input);
}

// Integers beyond the precision of F are rounded, not refused: 16777217 as a float gives 16777216.
template <class F>
std::optional<F> FloatingFrom(const BoxedValue& input) {
  return std::visit(Overloaded{[](bool b) -> std::optional<F> { return b ? F(1) : F(0); },
                               [](std::int32_t v) -> std::optional<F> { return static_cast<F>(v); },
                               [](std::int64_t v) -> std::optional<F> { return static_cast<F>(v); },
                               [](float v) -> std::optional<F> { return static_cast<F>(v); },
                               [](double v) -> std::optional<F> { return static_cast<F>(v); },
                               [](const std::string& text) { return Parse<F>(text); },
                               [](const auto&) -> std::optional<F> { return std::nullopt; }},
                    input);
}

}  // namespace

// A nonzero number is true, a NaN included, since NaN != 0 holds. A text must be one of the two
// words, so "1" is an error although the number 1 is true.
template <>
std::optional<bool> CommonDataStorageExtension::Convert<bool>(const BoxedValue& input) {
  return std::visit(Overloaded{[](bool b) -> std::optional<bool> { return b; },
                               [](std::int32_t v) -> std::optional<bool> { return v != 0; },
                               [](std::int64_t v) -> std::optional<bool> { return v != 0; },
                               [](float v) -> std::optional<bool> { return v != 0; },
                               [](double v) -> std::optional<bool> { return v != 0; },
                               [](const std::string& text) -> std::optional<bool> {
                                 const std::string_view word = Trimmed(text);
                                 if (EqualsIgnoringCase(word, "True")) return true;
                                 if (EqualsIgnoringCase(word, "False")) return false;
                                 return std::nullopt;
                               },
                               [](const auto&) -> std::optional<bool> { return std::nullopt; }},
                    input);
}

// The header declares these specialisations; without that a caller would instantiate the generic
// Convert, which passes only a value already of the asked type.
template <>
std::optional<std::int32_t> CommonDataStorageExtension::Convert<std::int32_t>(const BoxedValue& input) {
  return IntegerFrom<std::int32_t>(input);
}

template <>
std::optional<std::int64_t> CommonDataStorageExtension::Convert<std::int64_t>(const BoxedValue& input) {
  return IntegerFrom<std::int64_t>(input);
}

template <>
std::optional<float> CommonDataStorageExtension::Convert<float>(const BoxedValue& input) {
  return FloatingFrom<float>(input);
}

template <>
std::optional<double> CommonDataStorageExtension::Convert<double>(const BoxedValue& input) {
  return FloatingFrom<double>(input);
}

// A null gives an empty text, so a key stored as null does not fall back to the default. Masked
// numbers, colours and vectors are refused, although Boxed::Text could print them.
template <>
std::optional<std::string> CommonDataStorageExtension::Convert<std::string>(const BoxedValue& input) {
  return std::visit(Overloaded{[](std::monostate) -> std::optional<std::string> { return std::string(); },
                               [&input](bool) -> std::optional<std::string> { return Boxed::Text(input); },
                               [&input](std::int32_t) -> std::optional<std::string> { return Boxed::Text(input); },
                               [&input](std::int64_t) -> std::optional<std::string> { return Boxed::Text(input); },
                               [&input](float) -> std::optional<std::string> { return Boxed::Text(input); },
                               [&input](double) -> std::optional<std::string> { return Boxed::Text(input); },
                               [](const std::string& text) -> std::optional<std::string> { return text; },
                               [](const auto&) -> std::optional<std::string> { return std::nullopt; }},
                    input);
}

// Called by Get alone; TryGet returns no value without logging. A null has an empty type name, so
// a word is put in its place.
void CommonDataStorageExtension::ReportConversionError(std::string_view key, const BoxedValue& stored,
                                                       const std::string& target) {
  const std::string storedType = Boxed::TypeName(stored);
  Logger::Error("CommonDataStorageExtension", "Cannot read {0} as {1}: it holds {2}", key, target,
                storedType.empty() ? std::string("null") : storedType);
}

// Defines one Get/Set pair. The setter boxes exactly Type, so after SetInt a GetLong converts,
// while a GetSecuredInt logs an error and gives its default.
#define WOODPIECE_STORAGE_ACCESSORS(Name, Type)                                                                 \
  Type CommonDataStorageExtension::Get##Name(const Storage& storage, std::string_view key, Type defaultValue) { \
    return Get<Type>(storage, key, defaultValue);                                                               \
  }                                                                                                             \
  void CommonDataStorageExtension::Set##Name(Storage& storage, std::string_view key, Type value) {              \
    storage.Set(std::string(key), BoxedValue{std::move(value)});                                                \
  }

WOODPIECE_STORAGE_ACCESSORS(String, std::string)
WOODPIECE_STORAGE_ACCESSORS(Int, std::int32_t)
WOODPIECE_STORAGE_ACCESSORS(SecuredInt, SecuredInt)
WOODPIECE_STORAGE_ACCESSORS(Long, std::int64_t)
WOODPIECE_STORAGE_ACCESSORS(SecuredLong, SecuredLong)
WOODPIECE_STORAGE_ACCESSORS(Float, float)
WOODPIECE_STORAGE_ACCESSORS(SecuredFloat, SecuredFloat)
WOODPIECE_STORAGE_ACCESSORS(Double, double)
WOODPIECE_STORAGE_ACCESSORS(SecuredDouble, SecuredDouble)
WOODPIECE_STORAGE_ACCESSORS(Bool, bool)
WOODPIECE_STORAGE_ACCESSORS(Color, engine::Color)
WOODPIECE_STORAGE_ACCESSORS(Vector2, engine::Vector2)
WOODPIECE_STORAGE_ACCESSORS(Vector3, engine::Vector3)

#undef WOODPIECE_STORAGE_ACCESSORS

std::string CommonDataStorageExtension::DetailDescription(const Storage& storage) {
  std::string text;
  for (const auto& [key, value] : storage) {
    if (!text.empty()) text += "\n";
    // A key "level" holding the Int32 5 gives "level  =>  (Int32) 5"; a null leaves the brackets
    // empty.
    text += TarsinExtra::TextFormat::Format("{0}  =>  ({1}) {2}", key, Boxed::TypeName(value), Boxed::Text(value));
  }
  return text;
}
