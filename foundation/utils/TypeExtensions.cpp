/*
 * Run-time counterparts of the header's helpers: a numeric-type test by table search, a
 * contact-normal average that copes with cancelling normals, and the conversion of downloaded
 * bytes to text.
 */
#include "foundation/utils/TypeExtensions.h"

#include <array>

#include "engine/math/Mathf.h"
#include "foundation/text/StringUtils.h"

namespace Extensions {

bool IsNumericType(std::type_index type) {
  // Plain char and bool are absent, while signed char and unsigned char are types of their own and
  // count.
  static const std::array<std::type_index, 12> kNumeric = {
      typeid(signed char), typeid(unsigned char), typeid(short),     typeid(unsigned short),
      typeid(int),         typeid(unsigned int),  typeid(long),      typeid(unsigned long),
      typeid(long long),   typeid(unsigned long long), typeid(float), typeid(double)};
  for (const std::type_index& numeric : kNumeric)
    if (numeric == type) return true;
  return false;
}

engine::Vector3 AverageNormal(std::span<const engine::Vector3> contactNormals) {
  engine::Vector3 sum = engine::Vector3::zero;
  for (const engine::Vector3& normal : contactNormals) sum += normal;
  // Opposite normals such as (1, 0, 0) and (-1, 0, 0) cancel to zero, which has no direction to
  // normalise.
  if (sum.SqrMagnitude() <= engine::Mathf::Epsilon) return sum;
  return sum.Normalized();
}

std::optional<std::string> GetResponseBody(const std::vector<std::uint8_t>* downloadedData) {
  if (!downloadedData) return std::nullopt;
  // The length is passed explicitly, so a zero byte does not end the text.
  return TarsinExtra::StringUtils::ToValidUtf8(
      std::string_view(reinterpret_cast<const char*>(downloadedData->data()), downloadedData->size()));
}

}  // namespace Extensions
