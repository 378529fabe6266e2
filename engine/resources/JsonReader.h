#pragma once
// JsonReader: reads one node of a parsed JSON asset into C++ values and
// knows where it is (file and field path, "tools[2].radius"), so every
// failure names both. Failures throw AssetError, which Resources::Load
// catches: a reader never has to check a result.
//
// A record becomes readable by a free function found by argument-dependent
// lookup, beside the record:
//   void ReadAsset(engine::JsonReader& in, GameConfig& out) {
//     in.Field("carveRadius", out.carveRadius);      // required
//     in.Optional("tools", out.tools);               // keeps the default when absent
//   }
// Readable values: bool; integers (range-checked against the target type);
// float and double; std::string; the math types Vector2/3/4 ({"x","y",..}),
// Vector2Int/3Int and Color ({"r","g","b","a"}); enumerations by name (see
// EnumName); std::vector of any readable type; std::map from string keys to
// any readable type (a JSON object); nested records; and Texture2D* by asset
// name, loaded through Resources (null gives nullptr). Fields a record does
// not ask for are ignored.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonReader;
class Texture2D;
struct Vector2;
struct Vector3;
struct Vector4;
struct Vector2Int;
struct Vector3Int;
struct Color;

// An enumeration is read by name once a function
//   std::span<const engine::EnumName<E>> AssetEnumNames(E);
// is declared beside it (the argument only selects the overload).
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class E>
concept AssetEnum = std::is_enum_v<E> && requires(E e) {
  { AssetEnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <class T>
concept AssetRecord = requires(JsonReader& in, T& value) { ReadAsset(in, value); };

void ReadAsset(JsonReader& in, Vector2& out);
void ReadAsset(JsonReader& in, Vector3& out);
void ReadAsset(JsonReader& in, Vector4& out);
void ReadAsset(JsonReader& in, Vector2Int& out);
void ReadAsset(JsonReader& in, Vector3Int& out);
void ReadAsset(JsonReader& in, Color& out);

class JsonReader {
 public:
  // node and file must outlive the reader; path is where node sits in the file.
  JsonReader(const nlohmann::json& node, const std::string& file, std::string path = {});

  template <class T>
  void Field(std::string_view name, T& value) {
    Member(name).Read(value);
  }
  // Returns whether the field was present; an absent field leaves value as it was.
  template <class T>
  bool Optional(std::string_view name, T& value) {
    if (!Has(name)) return false;
    Member(name).Read(value);
    return true;
  }

  // A list the game indexes by wrapping around, so an empty one is an error.
  template <class T>
  void FieldNonEmpty(std::string_view name, std::vector<T>& value) {
    JsonReader member = Member(name);
    member.Read(value);
    if (value.empty()) member.Fail("must not be empty");
  }

  // Reads this node as a T.
  template <class T>
  void Read(T& value);

  // This node must be an object (or the call fails).
  bool Has(std::string_view name) const;
  JsonReader Member(std::string_view name) const;  // fails when the field is absent
  std::vector<std::string> MemberNames() const;
  // This node must be an array.
  std::size_t ArraySize() const;
  JsonReader Element(std::size_t index) const;

  const nlohmann::json& json() const { return *node_; }
  const std::string& file() const { return *file_; }
  const std::string& path() const { return path_; }

  // Throws the AssetError "<file>: field '<path>': <what>".
  [[noreturn]] void Fail(std::string_view what) const;

  void ReadValue(bool& value) const;
  void ReadValue(float& value) const;
  void ReadValue(double& value) const;
  void ReadValue(std::string& value) const;
  void ReadValue(Texture2D*& value) const;
  std::int64_t ReadSigned(std::int64_t min, std::int64_t max) const;
  std::uint64_t ReadUnsigned(std::uint64_t max) const;
  void ExpectObject() const;

 private:
  [[noreturn]] void FailUnknownName(std::string_view name, const std::vector<std::string_view>& choices) const;

  const nlohmann::json* node_;
  const std::string* file_;
  std::string path_;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

template <class T>
void JsonReader::Read(T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, Texture2D*>) {
    ReadValue(value);
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      value = static_cast<T>(ReadSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else {
      value = static_cast<T>(ReadUnsigned(std::numeric_limits<T>::max()));
    }
  } else if constexpr (AssetEnum<T>) {
    std::string name;
    ReadValue(name);
    const std::span<const EnumName<T>> names = AssetEnumNames(value);
    std::vector<std::string_view> choices;
    for (const EnumName<T>& entry : names) {
      if (entry.name == name) {
        value = entry.value;
        return;
      }
      choices.push_back(entry.name);
    }
    FailUnknownName(name, choices);
  } else if constexpr (detail::IsVector<T>::value) {
    const std::size_t count = ArraySize();
    value.clear();
    value.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool element = false;  // std::vector<bool> hands out proxies, not references
        Element(i).Read(element);
        value[i] = element;
      } else {
        Element(i).Read(value[i]);
      }
    }
  } else if constexpr (detail::IsStringMap<T>::value) {
    ExpectObject();
    value.clear();
    for (std::string& name : MemberNames()) Member(name).Read(value[name]);
  } else if constexpr (AssetRecord<T>) {
    ExpectObject();
    ReadAsset(*this, value);
  } else {
    static_assert(detail::kAlwaysFalse<T>,
                  "not readable from JSON: declare void ReadAsset(engine::JsonReader&, T&) beside the type");
  }
}

}  // namespace engine
