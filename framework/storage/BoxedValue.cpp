/*
 * Gives a boxed value its type name, its text and a bitwise comparison, each by visiting the
 * variant. Naming and printing list a lambda per alternative, so an alternative that no lambda
 * accepts stops the build instead of falling through. The comparison first makes sure both sides
 * hold the same alternative, then picks the rule for that type at compile time. Nothing here keeps
 * state. The storage's conversions and listing build on these names and texts, so a changed word
 * shows up there as well.
 */
#include "framework/storage/BoxedValue.h"

#include <bit>
#include <type_traits>

#include "foundation/text/TextFormat.h"

namespace Boxed {
namespace {

// Joins several lambdas into one visitor. The using declaration puts their call operators into one
// overload set; without it a call would be ambiguous between the bases.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

std::string R(float value) { return TarsinExtra::TextFormat::ToString(value, "R"); }

// Compares bit patterns because == would call a NaN unequal to itself and 0.0f equal to -0.0f,
// whose patterns are 0x00000000 and 0x80000000.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

std::string TypeName(const BoxedValue& value) {
  return std::visit(
      Overloaded{[](std::monostate) -> std::string { return ""; },
                 [](bool) -> std::string { return "Boolean"; },
                 [](std::int32_t) -> std::string { return "Int32"; },
                 [](std::int64_t) -> std::string { return "Int64"; },
                 [](float) -> std::string { return "Single"; },
                 [](double) -> std::string { return "Double"; },
                 [](const std::string&) -> std::string { return "String"; },
                 [](const engine::Color&) -> std::string { return "Color"; },
                 [](const engine::Vector2&) -> std::string { return "Vector2"; },
                 [](const engine::Vector3&) -> std::string { return "Vector3"; },
                 [](const SecuredInt&) -> std::string { return "SecuredInt"; },
                 [](const SecuredLong&) -> std::string { return "SecuredLong"; },
                 [](const SecuredFloat&) -> std::string { return "SecuredFloat"; },
                 [](const SecuredDouble&) -> std::string { return "SecuredDouble"; },
                 [](const std::shared_ptr<AbstractPersistentData>& data) -> std::string {
                   // A null record pointer is a different alternative from the null value, yet
                   // both give an empty name.
                   return data ? data->TypeName() : "";
                 }},
      value);
}

std::string Text(const BoxedValue& value) {
  using TarsinExtra::TextFormat;
  return std::visit(
      Overloaded{[](std::monostate) -> std::string { return ""; },
                 [](bool b) -> std::string { return b ? "True" : "False"; },
                 [](std::int32_t v) { return TextFormat::ToString(v); },
                 [](std::int64_t v) { return TextFormat::ToString(v); },
                 [](float v) { return TextFormat::ToString(v, "R"); },
                 [](double v) { return TextFormat::ToString(v, "R"); },
                 [](const std::string& v) { return v; },
                 [](const engine::Color& c) {
                   return "RGBA(" + R(c.r) + ", " + R(c.g) + ", " + R(c.b) + ", " + R(c.a) + ")";
                 },
                 [](const engine::Vector2& v) { return '(' + R(v.x) + ", " + R(v.y) + ")"; },
                 [](const engine::Vector3& v) { return '(' + R(v.x) + ", " + R(v.y) + ", " + R(v.z) + ")"; },
                 [](const SecuredInt& v) { return v.ToString(); },
                 [](const SecuredLong& v) { return v.ToString(); },
                 [](const SecuredFloat& v) { return v.ToString(); },
                 [](const SecuredDouble& v) { return v.ToPlainString(); },
                 [](const std::shared_ptr<AbstractPersistentData>& data) -> std::string {
                   return data ? data->ToString() : "";
                 }},
      value);
}

bool SameBits(const BoxedValue& a, const BoxedValue& b) {
  // The index check must come first: std::get below throws when b holds another alternative. It
  // also makes an Int32 5 and an Int64 5 different.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& left) -> bool {
        using T = std::decay_t<decltype(left)>;
        const T& right = std::get<T>(b);
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          return Same(left, right);
        } else if constexpr (std::is_same_v<T, engine::Color>) {
          return Same(left.r, right.r) && Same(left.g, right.g) && Same(left.b, right.b) && Same(left.a, right.a);
        } else if constexpr (std::is_same_v<T, engine::Vector2>) {
          return Same(left.x, right.x) && Same(left.y, right.y);
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
          return Same(left.x, right.x) && Same(left.y, right.y) && Same(left.z, right.z);
        } else if constexpr (std::is_same_v<T, SecuredInt> || std::is_same_v<T, SecuredLong> ||
                             std::is_same_v<T, SecuredFloat> || std::is_same_v<T, SecuredDouble>) {
          // Compared without unmasking, so two records with different keys differ even when they
          // stand for the same number.
          return left.key == right.key && left.masked == right.masked;
        } else if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else {
          // Bools, integers and texts compare by value; shared pointers compare by address, so two
          // separate records with equal contents differ and two null pointers match.
          return left == right;
        }
      },
      a);
}

}  // namespace Boxed
