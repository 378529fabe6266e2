/*
 * Evaluates a growth rule two ways: in plain floats, and in big integers by way of exact
 * fractions, where only the finished value is truncated for Add and Mult. Both paths pick the
 * formula by type and end in their own ClampValue overload. The integer path logs an input that is
 * not finite and carries on with 0, which is still clamped, so a lower bound can raise it. The
 * rest prints the rule as text and reads it from JSON, with name tables for the two enumerations.
 */
#include "foundation/ranges/IncrementValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/resources/JsonReader.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {
namespace {

// A finite number as an exact fraction num / den (den a power of two or of ten).
struct Fraction {
  // The sign is carried here; den stays positive, so fractions can be multiplied and put over a
  // common denominator without sign checks.
  BigInteger num;
  BigInteger den = 1;
};

// Every finite double is m * 2^e with a 53-bit integer m.
std::optional<Fraction> ExactFraction(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if (v == 0) return Fraction{0, 1};
  int e = 0;
  // frexp gives a fraction with 0.5 <= |m| < 1, so scaling it by 2^53 yields a whole number
  // without rounding. For 3, m is 0.75 and e is 2: the mantissa is 0.75 * 2^53 and the shift -51,
  // and dividing by 2^51 gives 3 again.
  const double m = std::frexp(v, &e);
  const auto mantissa = static_cast<std::int64_t>(std::ldexp(m, 53));
  const int shift = e - 53;
  Fraction f{mantissa, 1};
  if (shift >= 0) {
    f.num <<= shift;
  } else {
    f.den <<= -shift;
  }
  return f;
}

// The double written with 15 significant digits, read back exactly: the
// decimal number that the value stands for once binary noise is dropped
// (2.9999999999999996 is taken as 3).
std::optional<Fraction> DecimalFraction(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  std::array<char, 40> buffer{};
  // Precision 14 means one digit before the point and 14 after it. 2.25 becomes
  // 2.25000000000000e+00, so digits holds 225 followed by twelve zeros, and the exponent 0 - 14
  // makes den 10^14.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific, 14);
  const std::string text(buffer.data(), result.ptr);
  const std::size_t ePos = text.find('e');
  std::string digits;
  for (std::size_t k = 0; k < ePos; ++k)
    if (text[k] != '.') digits.push_back(text[k]);
  int exponent = 0;
  // from_chars accepts a minus sign but not a plus, so a plus has to be stepped over or the
  // exponent would stay 0.
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  exponent -= 14;  // the digits carry 14 places after the point
  Fraction f{BigInteger(digits), 1};
  BigInteger power = 1;
  for (int k = 0; k < std::abs(exponent); ++k) power *= 10;
  if (exponent >= 0) {
    f.num *= power;
  } else {
    f.den = power;
  }
  return f;
}

// Truncated toward zero: cpp_int division already truncates that way.
BigInteger Truncate(const Fraction& f) { return f.num / f.den; }

// None for an infinite or NaN bound, which the integer clamp takes as no limit on that side.
std::optional<BigInteger> TruncatedBound(float bound) {
  const auto f = ExactFraction(bound);
  if (!f) return std::nullopt;
  return Truncate(*f);
}

void ReportNotFinite(const char* what) {
  engine::Debug::LogError(std::string("IncrementValue::GetValueBigInt: ") + what + " is not a finite number; using 0");
}

std::string FloatText(float v) { return TextFormat::Format("{0}", v); }

}  // namespace

float IncrementValue::GetValue(int incre) const {
  const auto x = static_cast<float>(incre);
  float value = 0;
  switch (type) {
    case Type::Add:
      value = start + delta * x;
      break;
    case Type::Mult:
      // Start 100, delta 2 and step 3 give 100 * 2^3 = 800; in the Pow case the product is the
      // exponent, so start 2, delta 0.5 and step 4 give 2^2 = 4.
      value = start * std::pow(delta, x);
      break;
    case Type::Pow:
      value = std::pow(start, delta * x);
      break;
  }
  return ClampValue(value);
}

float IncrementValue::ClampValue(float val) const {
  switch (clampType) {
    case ClampType::None:
      return val;
    case ClampType::Min:
      return std::max(val, range.Min());
    case ClampType::Max:
      return std::min(val, range.Max());
    case ClampType::Both:
      return engine::Mathf::Clamp(val, range.Min(), range.Max());
  }
  return val;
}

BigInteger IncrementValue::GetValueBigInt(std::int64_t incre) const {
  BigInteger value = 0;
  switch (type) {
    case Type::Add: {
      // start + delta * incre exactly, then truncated once: adding up the
      // whole and fractional parts apart lost a unit for negative deltas.
      const auto s = ExactFraction(start), d = ExactFraction(delta);
      if (!s || !d) {
        ReportNotFinite("start or delta");
        break;
      }
      // Both terms go over the common denominator before the single division. In lowest terms,
      // start 2, delta -1/2 and step 1 give (2 * 2 - 1 * 1 * 1) / (1 * 2) = 3/2, truncated to 1.
      const BigInteger num = s->num * d->den + d->num * BigInteger(incre) * s->den;
      value = num / (s->den * d->den);
      break;
    }
    case Type::Mult: {
      const auto s = ExactFraction(start);
      // The power is taken in double, so it can overflow to infinity for large steps; that ends in
      // the error branch below. Otherwise it is cleaned to 15 digits and multiplied exactly: start
      // 10, delta 1.5 and step 2 give 10 * 2.25 = 22.5, truncated to 22.
      const auto p = DecimalFraction(std::pow(static_cast<double>(delta), static_cast<double>(incre)));
      if (!s || !p) {
        ReportNotFinite("start or delta^incre");
        break;
      }
      value = Truncate({s->num * p->num, s->den * p->den});
      break;
    }
    case Type::Pow: {
      const auto s = ExactFraction(start);
      if (!s) {
        ReportNotFinite("start");
        break;
      }
      // The base loses its fraction before the power is taken, not after. Start 2.5, delta 1 and
      // step 2 therefore give 2^2 = 4 here, while the float form gives 6.25.
      const BigInteger base = Truncate(*s);
      const std::int64_t exponent = engine::Mathf::SaturatingToLong(static_cast<double>(delta) * incre);
      if (exponent >= 0) {
        // pow takes an unsigned exponent. Without the cap, the cast would wrap a larger one: 2^32
        // would turn into 0 and the result into 1.
        value = boost::multiprecision::pow(base, static_cast<unsigned>(std::min<std::int64_t>(exponent, UINT32_MAX)));
      } else if (base == 1 || base == -1) {
        // 1 / base^n truncated: only the units survive a negative power.
        value = (base == -1 && exponent % 2 != 0) ? -1 : 1;
      }
      // A negative exponent with any base other than 1 or -1 arrives here with value still 0, as
      // 2^-1 = 0.5 truncates to 0.
      break;
    }
  }
  return ClampValue(value);
}

// Bounds are truncated toward zero, not rounded inward: a range of -2.5 to 3.7 limits the result
// to -2 through 3.
BigInteger IncrementValue::ClampValue(const BigInteger& val) const {
  const bool useMin = clampType == ClampType::Min || clampType == ClampType::Both;
  const bool useMax = clampType == ClampType::Max || clampType == ClampType::Both;
  BigInteger result = val;
  if (useMin)
    if (const auto lo = TruncatedBound(range.Min()); lo && result < *lo) result = *lo;
  if (useMax)
    if (const auto hi = TruncatedBound(range.Max()); hi && result > *hi) result = *hi;
  return result;
}

std::string IncrementValue::GetFormula() const {
  std::string_view op;
  std::string term;
  switch (type) {
    case Type::Add:
      // The sign moves into the operator and the term shows the magnitude, so delta -5 prints as
      // "- 5*x".
      op = delta > 0 ? "+" : "-";
      term = FloatText(std::fabs(delta)) + "*x";
      break;
    case Type::Mult:
      op = "*";
      term = FloatText(delta) + "^x";
      break;
    case Type::Pow:
      op = "^";
      term = '(' + FloatText(delta) + "*x)";
      break;
  }
  const std::string min = FloatText(range.Min()), max = FloatText(range.Max());
  std::string clamp;
  switch (clampType) {
    case ClampType::None:
      break;
    case ClampType::Min:
      clamp = " , " + min + " <= f(x)";
      break;
    case ClampType::Max:
      clamp = " , f(x) <= " + max;
      break;
    case ClampType::Both:
      clamp = " , " + min + " <= f(x) <= " + max;
      break;
  }
  // The clamp text brings a leading space of its own, hence two spaces before the comma.
  return TextFormat::Format("{0} = {1} {2} {3} {4}", "f(x)", FloatText(start), op, term, clamp);
}

namespace {
constexpr std::array<engine::EnumName<IncrementValue::Type>, 3> kTypeNames = {{
    {"Add", IncrementValue::Type::Add},
    {"Mult", IncrementValue::Type::Mult},
    {"Pow", IncrementValue::Type::Pow},
}};
constexpr std::array<engine::EnumName<IncrementValue::ClampType>, 4> kClampNames = {{
    {"None", IncrementValue::ClampType::None},
    {"Min", IncrementValue::ClampType::Min},
    {"Max", IncrementValue::ClampType::Max},
    {"Both", IncrementValue::ClampType::Both},
}};
}  // namespace

// The argument only selects the overload; the span stays valid because the tables have static
// storage.
std::span<const engine::EnumName<IncrementValue::Type>> AssetEnumNames(IncrementValue::Type) { return kTypeNames; }
std::span<const engine::EnumName<IncrementValue::ClampType>> AssetEnumNames(IncrementValue::ClampType) {
  return kClampNames;
}

void ReadAsset(engine::JsonReader& in, IncrementValue& out) {
  in.Field("type", out.type);
  in.Field("start", out.start);
  in.Field("delta", out.delta);
  in.Field("clampType", out.clampType);
  in.Field("range", out.range);
}

}  // namespace TarsinExtra
