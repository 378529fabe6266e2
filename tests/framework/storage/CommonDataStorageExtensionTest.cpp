/*
 * Checks how values put in a key-value storage come back through the typed accessors, above all
 * when the stored type is not the one asked for. A table of cases drives one parameterized test:
 * each case stores a value under a fixed key, reads it through a type-erased reader and compares
 * the boxed result, or its absence. Separate tests cover enumerations, missing keys, logged
 * errors, masked records and the text listing. They share a fixture that gives each test a new
 * storage over a simulated file system, and none of them saves.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "framework/storage/CommonDataStorageExtension.h"
#include "tests/framework/storage/SimulatedFileSystem.h"

namespace {

using Access = CommonDataStorageExtension;

class StorageAccessors : public testing::Test {
 protected:
  // Declared before the storage, which is constructed with it; members are built in this order.
  testsupport::SimulatedFileSystem files;
  BinaryDictionaryDataStorage<std::string, BoxedValue> storage{"/data/accessors.dat", files};
  engine::LogCapture log;
};

// A value stored as one type and read as another: what the read gives, or
// nothing for a conversion error.
struct ConversionCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  BoxedValue stored;
  std::function<std::optional<BoxedValue>(const Access::Storage&)> read;
  std::optional<BoxedValue> expected;
};

template <class T>
std::function<std::optional<BoxedValue>(const Access::Storage&)> As(T defaultValue) {
  // The default is captured by copy because the reader outlives this call: it stays in the table
  // until its test runs.
  return [defaultValue](const Access::Storage& storage) -> std::optional<BoxedValue> {
    const std::optional<T> value = Access::TryGet<T>(storage, "k", defaultValue);
    if (!value) return std::nullopt;
    return BoxedValue{*value};
  };
}

class StorageConversions : public StorageAccessors, public testing::WithParamInterface<ConversionCase> {};

TEST_P(StorageConversions, ConvertsOrReportsAnError) {
  storage.Set("k", GetParam().stored);
  const std::optional<BoxedValue> read = GetParam().read(storage);
  // An assertion that stops the test, since the comparison below dereferences both optionals.
  ASSERT_EQ(read.has_value(), GetParam().expected.has_value());
  if (read) {
    EXPECT_TRUE(Boxed::SameBits(*read, *GetParam().expected)) << Boxed::Text(*read);
  }
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range errors
// lie just outside or well past the target: 1 << 31 is 2147483648, one above the largest 32-bit
// integer, and 1e19 exceeds the 64-bit maximum of about 9.22e18. 1 << 40 is a power of two, so a
// float holds it exactly. WordAsInt passes 7 as its default to show that a failed conversion
// yields nothing rather than the default.
INSTANTIATE_TEST_SUITE_P(
    Table, StorageConversions,
    testing::Values(
        ConversionCase{"IntAsLong", std::int32_t{5}, As<std::int64_t>(0), BoxedValue{std::int64_t{5}}},
        ConversionCase{"HalfDownToEven", 2.5, As<std::int32_t>(0), BoxedValue{std::int32_t{2}}},
        ConversionCase{"HalfUpToEven", 3.5, As<std::int32_t>(0), BoxedValue{std::int32_t{4}}},
        ConversionCase{"NegativeHalf", -2.5f, As<std::int64_t>(0), BoxedValue{std::int64_t{-2}}},
        ConversionCase{"IntAsText", std::int32_t{5}, As<std::string>(""), BoxedValue{std::string("5")}},
        ConversionCase{"DoubleAsShortestText", 0.1, As<std::string>(""), BoxedValue{std::string("0.1")}},
        ConversionCase{"BoolAsText", true, As<std::string>(""), BoxedValue{std::string("True")}},
        ConversionCase{"TextAsDouble", std::string(" 2.5e3 "), As<double>(0), BoxedValue{2500.0}},
        ConversionCase{"TextAsBool", std::string("false"), As<bool>(true), BoxedValue{false}},
        ConversionCase{"NullAsText", BoxedValue{}, As<std::string>("x"), BoxedValue{std::string()}},
        ConversionCase{"LongAsFloat", std::int64_t{1} << 40, As<float>(0), BoxedValue{1099511627776.0f}},
        ConversionCase{"NumberAsBool", 0.0, As<bool>(true), BoxedValue{false}},
        // Conversion errors.
        ConversionCase{"LongBeyondInt", std::int64_t{1} << 31, As<std::int32_t>(0), std::nullopt},
        ConversionCase{"NaNAsInt", std::numeric_limits<double>::quiet_NaN(), As<std::int32_t>(0), std::nullopt},
        ConversionCase{"HugeDoubleAsLong", 1e19, As<std::int64_t>(0), std::nullopt},
        ConversionCase{"WordAsInt", std::string("abc"), As<std::int32_t>(7), std::nullopt},
        ConversionCase{"DecimalTextAsInt", std::string("2.5"), As<std::int32_t>(7), std::nullopt},
        ConversionCase{"NullAsNumber", BoxedValue{}, As<double>(1), std::nullopt},
        ConversionCase{"Vector2AsVector3", engine::Vector2(1, 2), As<engine::Vector3>({}), std::nullopt},
        ConversionCase{"SecuredIntAsSecuredLong", SecuredInt(3), As<SecuredLong>({}), std::nullopt},
        ConversionCase{"SecuredDoubleAsDouble", SecuredDouble(3.0), As<double>(0), std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

enum class Stage { Carve = 0, Cut = 1, Paint = 2 };

TEST_F(StorageAccessors, ReadsAnEnumerationThroughAnInteger) {
  Access::SetLong(storage, "stage", 1);
  // The default differs from the expected value, so falling back to it would fail here.
  EXPECT_EQ(Access::Get<Stage>(storage, "stage", Stage::Paint), Stage::Cut);
  // Text naming an enumerator is not matched to it, even apart from case; the read is a conversion
  // error.
  Access::SetString(storage, "word", "cut");
  EXPECT_FALSE(Access::TryGet<Stage>(storage, "word", Stage::Paint).has_value());
}

TEST_F(StorageAccessors, AMissingKeyGivesTheDefault) {
  EXPECT_EQ(Access::GetInt(storage, "none", 42), 42);
  EXPECT_EQ(Access::GetString(storage, "none", "fallback"), "fallback");
  const SecuredDouble zero = Access::GetSecuredDouble(storage, "none", {});
  EXPECT_EQ(zero.key, 0);
  EXPECT_EQ(zero.masked, 0u);
  EXPECT_EQ(zero.Value(), 0.0);
  // A missing key is an ordinary outcome, so none of the reads above may log an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The typed reads cover only a missing key with the default; a conversion
// error is logged, naming the key and both types.
TEST_F(StorageAccessors, AConversionErrorIsLoggedNotHidden) {
  Access::SetVector2(storage, "v", engine::Vector2(1, 2));
  const engine::Vector3 read = Access::GetVector3(storage, "v", engine::Vector3(9, 9, 9));
  // This accessor returns a plain vector, so after a failed conversion the caller still gets the
  // default 9, not the stored 1. Only the log tells this apart from a missing key.
  EXPECT_EQ(read.x, 9);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot read v as Vector3: it holds Vector2"));
}

TEST_F(StorageAccessors, SecuredRecordsKeepTheirKeyAndBits) {
  // These masked bits form a signalling NaN if taken as a double. Passing them through floating
  // point could change them, and a NaN never equals itself, so the raw fields are compared.
  const SecuredDouble stored = SecuredDouble::FromMasked(-77, 0x7FF0000000000001ULL);
  Access::SetSecuredDouble(storage, "gold", stored);
  const SecuredDouble read = Access::GetSecuredDouble(storage, "gold", {});
  EXPECT_EQ(read.key, stored.key);
  EXPECT_EQ(read.masked, stored.masked);
}

TEST_F(StorageAccessors, DescribesEveryEntryInOrder) {
  Access::SetInt(storage, "b", 5);
  Access::SetString(storage, "a", "text");
  storage.Set("n", BoxedValue{});
  Access::SetBool(storage, "b", true);  // replaced in its place
  // Entries follow first insertion, not key order: b stays ahead of a although its value and type
  // were replaced. A null has neither type name nor text, which leaves the trailing space.
  EXPECT_EQ(Access::DetailDescription(storage), "b  =>  (Boolean) True\na  =>  (String) text\nn  =>  () ");
}

}  // namespace
