#pragma once
// Loose helpers of the global Extensions namespace: the numeric-type test
// of data conversion, vector and contact helpers, and the text of a
// downloaded body.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math/Vector3.h"

namespace Extensions {

// The 8-, 16-, 32- and 64-bit signed and unsigned integers and the 32- and
// 64-bit floats (bool and the character types are not numbers). The system
// has no decimal type.
template <class T>
constexpr bool IsNumericType() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char> || std::is_same_v<U, wchar_t> ||
                std::is_same_v<U, char8_t> || std::is_same_v<U, char16_t> || std::is_same_v<U, char32_t>) {
    return false;
  } else {
    return std::is_integral_v<U> || std::is_same_v<U, float> || std::is_same_v<U, double>;
  }
}
// The same test on a type known only at run time.
bool IsNumericType(std::type_index type);

// The sum of the contact normals, normalised unless its squared length is
// at most the float epsilon; zero without contacts.
engine::Vector3 AverageNormal(std::span<const engine::Vector3> contactNormals);

constexpr engine::Vector3 Multiply(const engine::Vector3& a, const engine::Vector3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The downloaded bytes as UTF-8 text (malformed sequences become U+FFFD);
// none when there was no download (a null pointer).
std::optional<std::string> GetResponseBody(const std::vector<std::uint8_t>* downloadedData);

// Asset paths exist only in the authoring tools.
template <class T>
std::string AssetPath(const T& /*asset*/) {
  return {};
}

}  // namespace Extensions
