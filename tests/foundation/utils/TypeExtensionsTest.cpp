// The numeric-type test, contact normals and downloaded texts.

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/TypeExtensions.h"

namespace {

TEST(TypeExtensionsTest, NumericTypes) {
  // These checks run while compiling, so a wrong answer stops the build instead of failing a test
  // run.
  static_assert(Extensions::IsNumericType<std::int8_t>() && Extensions::IsNumericType<std::uint64_t>());
  static_assert(Extensions::IsNumericType<const float>() && Extensions::IsNumericType<double>());
  // bool and char are integral types in C++, yet they do not count as numeric here, and neither
  // does long double.
  static_assert(!Extensions::IsNumericType<bool>() && !Extensions::IsNumericType<char>());
  static_assert(!Extensions::IsNumericType<std::string>() && !Extensions::IsNumericType<long double>());
  // The run-time form must agree with the compile-time one. std::int64_t is long on some platforms
  // and long long on others, so both spellings are listed.
  const std::vector<std::pair<std::type_index, bool>> cases = {
      {typeid(short), true},       {typeid(unsigned), true}, {typeid(std::int64_t), true}, {typeid(long long), true},
      {typeid(float), true},       {typeid(bool), false},    {typeid(char), false},        {typeid(char16_t), false},
      {typeid(std::string), false}, {typeid(void*), false},
  };
  for (const auto& [type, numeric] : cases) EXPECT_EQ(Extensions::IsNumericType(type), numeric) << type.name();
}

TEST(TypeExtensionsTest, AverageNormal) {
  const std::vector<engine::Vector3> normals = {{0, 1, 0}, {1, 0, 0}};
  // The normals sum to (1, 1, 0), whose length is the square root of 2, so x and y each come out
  // as 0.7071068 after normalising.
  const engine::Vector3 n = Extensions::AverageNormal(normals);
  EXPECT_NEAR(n.x, 0.7071068f, 1e-6f);
  EXPECT_NEAR(n.y, 0.7071068f, 1e-6f);
  EXPECT_EQ(Extensions::AverageNormal({}), engine::Vector3::zero);
  const std::vector<engine::Vector3> opposed = {{0, 1, 0}, {0, -1, 0}};
  EXPECT_EQ(Extensions::AverageNormal(opposed), engine::Vector3::zero);  // too short to normalise
  EXPECT_EQ(Extensions::Multiply({1, 2, 3}, {4, 5, 6}), engine::Vector3(4, 10, 18));
}

TEST(TypeExtensionsTest, ResponseBodyAsText) {
  EXPECT_EQ(Extensions::GetResponseBody(nullptr), std::nullopt);
  // C3 A9 is a valid UTF-8 pair and passes through unchanged. FF can never occur in UTF-8, so it
  // is replaced by U+FFFD, the bytes EF BF BD.
  const std::vector<std::uint8_t> body = {'{', '}', 0xC3, 0xA9, 0xFF};
  EXPECT_EQ(Extensions::GetResponseBody(&body), "{}\xC3\xA9\xEF\xBF\xBD");
  // An empty body gives an empty text while a null body gives no value, so callers can tell the
  // two apart.
  const std::vector<std::uint8_t> empty;
  EXPECT_EQ(Extensions::GetResponseBody(&empty), "");
  EXPECT_EQ(Extensions::AssetPath(42), "");
}

}  // namespace
