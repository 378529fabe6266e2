#pragma once
// CommonDataStorageExtension: typed reads and writes over a dictionary
// storage from text keys to boxed values. A write boxes the value as its own
// type (nothing reaches the disk); a read gives the stored value converted to
// the asked type, or the default when the key is absent.
//
// Conversion (To): a value of the asked type passes unchanged; numbers, bools
// and texts convert among each other (integers to floating values as they
// are, floating values to integers to the nearest with halves to even, texts
// parsed in the C locale, bools as "True"/"False"); a null reads as an empty
// text; records (masked numbers, colour, vectors) pass only as exactly their
// own type; an enumeration goes through a 32-bit integer. Anything else (an
// integer out of range, a NaN or a text that does not parse where a number
// is asked, another record type) is a conversion error: TryGet reports it as
// no value, the typed reads log it and give the default.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/storage/BoxedValue.h"
#include "framework/storage/DictionaryDataStorage.h"

class CommonDataStorageExtension {
 public:
  using Storage = DictionaryDataStorage<std::string, BoxedValue>;

  static std::string GetString(const Storage& storage, std::string_view key, std::string defaultValue);
  static void SetString(Storage& storage, std::string_view key, std::string value);
  static std::int32_t GetInt(const Storage& storage, std::string_view key, std::int32_t defaultValue);
  static void SetInt(Storage& storage, std::string_view key, std::int32_t value);
  static SecuredInt GetSecuredInt(const Storage& storage, std::string_view key, SecuredInt defaultValue);
  static void SetSecuredInt(Storage& storage, std::string_view key, SecuredInt value);
  static std::int64_t GetLong(const Storage& storage, std::string_view key, std::int64_t defaultValue);
  static void SetLong(Storage& storage, std::string_view key, std::int64_t value);
  static SecuredLong GetSecuredLong(const Storage& storage, std::string_view key, SecuredLong defaultValue);
  static void SetSecuredLong(Storage& storage, std::string_view key, SecuredLong value);
  static float GetFloat(const Storage& storage, std::string_view key, float defaultValue);
  static void SetFloat(Storage& storage, std::string_view key, float value);
  static SecuredFloat GetSecuredFloat(const Storage& storage, std::string_view key, SecuredFloat defaultValue);
  static void SetSecuredFloat(Storage& storage, std::string_view key, SecuredFloat value);
  static double GetDouble(const Storage& storage, std::string_view key, double defaultValue);
  static void SetDouble(Storage& storage, std::string_view key, double value);
  static SecuredDouble GetSecuredDouble(const Storage& storage, std::string_view key, SecuredDouble defaultValue);
  static void SetSecuredDouble(Storage& storage, std::string_view key, SecuredDouble value);
  static bool GetBool(const Storage& storage, std::string_view key, bool defaultValue);
  static void SetBool(Storage& storage, std::string_view key, bool value);
  static engine::Color GetColor(const Storage& storage, std::string_view key, engine::Color defaultValue);
  static void SetColor(Storage& storage, std::string_view key, engine::Color value);
  static engine::Vector2 GetVector2(const Storage& storage, std::string_view key, engine::Vector2 defaultValue);
  static void SetVector2(Storage& storage, std::string_view key, engine::Vector2 value);
  static engine::Vector3 GetVector3(const Storage& storage, std::string_view key, engine::Vector3 defaultValue);
  static void SetVector3(Storage& storage, std::string_view key, engine::Vector3 value);

  // The stored value as a T; the default when the key is absent. A
  // conversion error is logged, naming the key and both types, and gives
  // the default.
  template <class T>
  static T Get(const Storage& storage, std::string_view key, const T& defaultValue) {
    const BoxedValue* stored = storage.Find(key);
    if (!stored) return defaultValue;
    if (std::optional<T> value = To<T>(*stored, defaultValue)) return *value;
    ReportConversionError(key, *stored, TargetName<T>());
    return defaultValue;
  }
  // As Get, but a conversion error is no value.
  template <class T>
  static std::optional<T> TryGet(const Storage& storage, std::string_view key, const T& defaultValue) {
    const BoxedValue* stored = storage.Find(key);
    if (!stored) return defaultValue;
    return To<T>(*stored, defaultValue);
  }

  // The input as a T, or no value on a conversion error. The default plays a
  // part only for enumerations, which convert it and the input through int.
  template <class T>
  static std::optional<T> To(const BoxedValue& input, const T& defaultValue) {
    if constexpr (std::is_enum_v<T>) {
      const std::optional<std::int32_t> number = To<std::int32_t>(input, static_cast<std::int32_t>(defaultValue));
      if (!number) return std::nullopt;
      return static_cast<T>(*number);
    } else {
      (void)defaultValue;
      return Convert<T>(input);
    }
  }

  // One line per entry, "{key}  =>  ({type}) {text}", joined by "\n".
  static std::string DetailDescription(const Storage& storage);

 private:
  template <class T>
  static std::optional<T> Convert(const BoxedValue& input);
  template <class T>
  static std::string TargetName() {
    if constexpr (std::is_enum_v<T>) {
      return "an enumeration";
    } else {
      return Boxed::TypeName(BoxedValue{T{}});
    }
  }
  static void ReportConversionError(std::string_view key, const BoxedValue& stored, const std::string& target);
};

template <>
std::optional<bool> CommonDataStorageExtension::Convert<bool>(const BoxedValue& input);
template <>
std::optional<std::int32_t> CommonDataStorageExtension::Convert<std::int32_t>(const BoxedValue& input);
template <>
std::optional<std::int64_t> CommonDataStorageExtension::Convert<std::int64_t>(const BoxedValue& input);
template <>
std::optional<float> CommonDataStorageExtension::Convert<float>(const BoxedValue& input);
template <>
std::optional<double> CommonDataStorageExtension::Convert<double>(const BoxedValue& input);
template <>
std::optional<std::string> CommonDataStorageExtension::Convert<std::string>(const BoxedValue& input);

// Records pass only as exactly their own type.
template <class T>
std::optional<T> CommonDataStorageExtension::Convert(const BoxedValue& input) {
  if (const T* value = std::get_if<T>(&input)) return *value;
  return std::nullopt;
}
