#pragma once
// One value handed to the composite formatter (TextFormat): a null, a bool,
// a character, a signed or unsigned integer (with its width, for hexadecimal
// text), a float, a double, a text or a time span. Texts are copied, so an
// argument never outlives what it was made from.
//
// Anything else does not convert: pointers other than texts, enumerations
// and engine value types must be turned into text or numbers by the caller,
// which knows their right spelling.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace TarsinExtra {

// A signed span of time in ticks of 100 nanoseconds.
struct TimeSpanArg {
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  std::int64_t ticks = 0;

  // Truncated toward zero to whole ticks; NaN gives 0, huge values clamp.
  static TimeSpanArg FromSeconds(double seconds);
};

namespace detail {
template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
                        std::same_as<T, char16_t> || std::same_as<T, char32_t>;
template <class T>
concept NumberType = std::integral<T> && !std::same_as<T, bool> && !CharacterType<T>;
}  // namespace detail

class FormatArg {
 public:
  enum class Kind { Null, Bool, Char, Signed, Unsigned, Float, Double, Text, TimeSpan };

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  FormatArg(bool value) : kind_(Kind::Bool), unsigned_(value ? 1 : 0) {}  // NOLINT
  FormatArg(char value) : kind_(Kind::Char), text_(1, value) {}         // NOLINT
  template <detail::NumberType T>
  FormatArg(T value) : bits_(static_cast<int>(sizeof(T) * 8)) {  // NOLINT
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = value;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    }
  }
  FormatArg(float value) : kind_(Kind::Float), float_(value) {}    // NOLINT
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}  // NOLINT
  // A null text pointer is the null value.
  FormatArg(const char* text) : kind_(text ? Kind::Text : Kind::Null), text_(text ? text : "") {}  // NOLINT
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}                            // NOLINT
  FormatArg(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}                      // NOLINT
  FormatArg(TimeSpanArg span) : kind_(Kind::TimeSpan), signed_(span.ticks) {}                     // NOLINT
  // An empty optional is the null value.
  template <class T>
    requires std::constructible_from<FormatArg, const T&>
  FormatArg(const std::optional<T>& value) : FormatArg(value ? FormatArg(*value) : FormatArg()) {}  // NOLINT
  // Other pointers would silently become bools.
  template <class T>
  FormatArg(const T*) = delete;

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool boolValue() const { return unsigned_ != 0; }
  std::int64_t signedValue() const { return signed_; }
  std::uint64_t unsignedValue() const { return unsigned_; }
  int bits() const { return bits_; }  // width of the integer type it came from
  float floatValue() const { return float_; }
  double doubleValue() const { return double_; }
  const std::string& text() const { return text_; }  // texts and characters
  TimeSpanArg timeSpan() const { return {signed_}; }

 private:
  Kind kind_ = Kind::Null;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  int bits_ = 0;
  float float_ = 0;
  double double_ = 0;
  std::string text_;
};

}  // namespace TarsinExtra
