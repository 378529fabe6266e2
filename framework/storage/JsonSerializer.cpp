/*
 * Converts a storage dictionary to a JSON tree and back, and stores that tree as text or as BSON.
 * Both serializers share one path: ToTree turns each boxed value into a node through ToJson, and
 * FromTree turns each node back through FromJson, so the formats differ only in the last encoding
 * and the first parsing step. One value without a form, or one node that does not fit its type
 * name, fails the whole conversion with a reason, never a partial dictionary. Parse errors arrive
 * as a discarded tree and encoding exceptions are caught, so callers see results.
 */
#include "framework/storage/JsonSerializer.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Result = DeserializeResult<ObjectDictionary>;

// JSON has no literal for these three values and the library would print them as null, which the
// reader below refuses. Strings carry them instead.
json Floating(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

// A whole number is accepted too, so 3 reads as 3.0. A null node, which stands for an absent
// field, gives nullopt.
std::optional<double> Floating(const json& node) {
  if (node.is_number()) return node.get<double>();
  if (node == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (node == "Infinity") return std::numeric_limits<double>::infinity();
  if (node == "-Infinity") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

std::optional<std::int64_t> Integer(const json& node) {
  // The unsigned test must come first, because is_number_integer is also true for unsigned nodes.
  // 9223372036854775808 is refused here instead of wrapping to a negative number.
  if (node.is_number_unsigned()) {
    const auto value = node.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (node.is_number_integer()) return node.get<std::int64_t>();
  return std::nullopt;
}

// Checks the range before narrowing: 2147483648 gives nullopt, not -2147483648.
std::optional<std::int32_t> Integer32(const json& node) {
  const std::optional<std::int64_t> value = Integer(node);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

std::optional<float> Float(const json& node) {
  const std::optional<double> value = Floating(node);
  if (!value) return std::nullopt;
  // A float was widened to double when written, which is exact, so this cast restores the same
  // value.
  return static_cast<float>(*value);
}

json Typed(const char* type, json fields = json::object()) {
  fields["$type"] = type;
  return fields;
}

// Two kinds of nothing differ here: a JSON null is the valid form of an empty box, while nullopt
// means the value has no form and makes ToTree fail.
std::optional<json> ToJson(const BoxedValue& value) {
  return std::visit(
      [](const auto& v) -> std::optional<json> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return json(nullptr);
        } else if constexpr (std::is_same_v<T, bool>) {
          return Typed("Boolean", {{"value", v}});
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return Typed("Int32", {{"value", v}});
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return Typed("Int64", {{"value", v}});
        } else if constexpr (std::is_same_v<T, float>) {
          return Typed("Single", {{"value", Floating(v)}});
        } else if constexpr (std::is_same_v<T, double>) {
          return Typed("Double", {{"value", Floating(v)}});
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Typed("String", {{"value", v}});
        } else if constexpr (std::is_same_v<T, engine::Color>) {
          return Typed("Color", {{"r", Floating(v.r)}, {"g", Floating(v.g)}, {"b", Floating(v.b)}, {"a", Floating(v.a)}});
        } else if constexpr (std::is_same_v<T, engine::Vector2>) {
          return Typed("Vector2", {{"x", Floating(v.x)}, {"y", Floating(v.y)}});
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
          return Typed("Vector3", {{"x", Floating(v.x)}, {"y", Floating(v.y)}, {"z", Floating(v.z)}});
        } else if constexpr (std::is_same_v<T, SecuredInt>) {
          // The key and the masked bits are written as held, so FromMasked can rebuild the value
          // from the same pair.
          return Typed("SecuredInt", {{"key", v.key}, {"masked", v.masked}});
        } else if constexpr (std::is_same_v<T, SecuredLong>) {
          return Typed("SecuredLong", {{"key", v.key}, {"masked", v.masked}});
        } else if constexpr (std::is_same_v<T, SecuredFloat>) {
          return Typed("SecuredFloat", {{"key", v.key}, {"masked", v.masked}});
        } else if constexpr (std::is_same_v<T, SecuredDouble>) {
          // Integer refuses numbers above the signed 64-bit maximum, so the bits are written as
          // signed: all 64 bits set becomes -1, and FromJson casts it back.
          return Typed("SecuredDouble", {{"key", v.key}, {"masked", static_cast<std::int64_t>(v.masked)}});
        } else {
          return std::nullopt;
        }
      },
      value);
}

// Accepts only what ToJson writes. A known type name whose fields do not fit falls through to the
// final nullopt, just like an unknown name.
std::optional<BoxedValue> FromJson(const json& node) {
  if (node.is_null()) return BoxedValue{};
  if (!node.is_object()) return std::nullopt;
  const auto type = node.find("$type");
  if (type == node.end() || !type->is_string()) return std::nullopt;
  const std::string& name = type->get_ref<const std::string&>();
  const auto field = [&node](const char* key) -> const json& {
    // An absent field reads as this shared null, which every typed reader refuses, so absence
    // needs no check of its own. It is static because the lambda returns a reference to it.
    static const json missing;
    const auto it = node.find(key);
    return it == node.end() ? missing : *it;
  };
  if (name == "Boolean" && field("value").is_boolean()) return BoxedValue{field("value").get<bool>()};
  if (name == "Int32") {
    if (const auto v = Integer32(field("value"))) return BoxedValue{*v};
  } else if (name == "Int64") {
    if (const auto v = Integer(field("value"))) return BoxedValue{*v};
  } else if (name == "Single") {
    if (const auto v = Float(field("value"))) return BoxedValue{*v};
  } else if (name == "Double") {
    if (const auto v = Floating(field("value"))) return BoxedValue{*v};
  } else if (name == "String" && field("value").is_string()) {
    return BoxedValue{field("value").get<std::string>()};
  } else if (name == "Color") {
    const auto r = Float(field("r")), g = Float(field("g")), b = Float(field("b")), a = Float(field("a"));
    if (r && g && b && a) return BoxedValue{engine::Color(*r, *g, *b, *a)};
  } else if (name == "Vector2") {
    const auto x = Float(field("x")), y = Float(field("y"));
    if (x && y) return BoxedValue{engine::Vector2(*x, *y)};
  } else if (name == "Vector3") {
    const auto x = Float(field("x")), y = Float(field("y")), z = Float(field("z"));
    if (x && y && z) return BoxedValue{engine::Vector3(*x, *y, *z)};
  } else if (name == "SecuredInt") {
    const auto key = Integer32(field("key")), masked = Integer32(field("masked"));
    if (key && masked) return BoxedValue{SecuredInt::FromMasked(*key, *masked)};
  } else if (name == "SecuredLong") {
    const auto key = Integer(field("key")), masked = Integer(field("masked"));
    if (key && masked) return BoxedValue{SecuredLong::FromMasked(*key, *masked)};
  } else if (name == "SecuredFloat") {
    const auto key = Integer(field("key")), masked = Integer(field("masked"));
    // Integer yields a signed 64-bit number, so the range is checked before the cast to 32 bits:
    // -1 and 4294967296 are refused, 4294967295 passes.
    if (key && masked && *masked >= 0 && *masked <= std::numeric_limits<std::uint32_t>::max()) {
      return BoxedValue{SecuredFloat::FromMasked(*key, static_cast<std::uint32_t>(*masked))};
    }
  } else if (name == "SecuredDouble") {
    const auto key = Integer(field("key")), masked = Integer(field("masked"));
    if (key && masked) return BoxedValue{SecuredDouble::FromMasked(*key, static_cast<std::uint64_t>(*masked))};
  }
  return std::nullopt;
}

// The dictionary as one JSON object, or the reason it has none.
std::optional<json> ToTree(const ObjectDictionary& data, std::string& error) {
  // Starting from an object makes an empty dictionary {} rather than null, which FromTree would
  // report as another type.
  json tree = json::object();
  for (const auto& [key, value] : data) {
    std::optional<json> node = ToJson(value);
    if (!node) {
      error = "the value under \"" + key + "\" (" + Boxed::TypeName(value) + ") has no JSON form";
      return std::nullopt;
    }
    // The library's object sorts its keys, so entries set as "b", "a" are read back as "a", "b".
    tree[key] = std::move(*node);
  }
  return tree;
}

Result FromTree(const json& tree) {
  // Must precede the object test: a discarded tree is not an object either, and damaged bytes
  // would pass for another type.
  if (tree.is_discarded()) return Result::Fail("the bytes are not well-formed");
  Result result;
  if (!tree.is_object()) {
    result.status = Result::Status::OtherType;
    return result;
  }
  for (const auto& [key, node] : tree.items()) {
    std::optional<BoxedValue> value = FromJson(node);
    if (!value) return Result::Fail("the value under \"" + key + "\" is not a stored value");
    result.value.Set(key, std::move(*value));
  }
  // The status starts as Failed and turns Ok only after the last entry has been converted.
  result.status = Result::Status::Ok;
  return result;
}

}  // namespace

// Never throws a JSON exception: the reason for a failure comes back in place of the text, so the
// result is for reading, not for parsing.
std::string JsonSerializer::Json(const ObjectDictionary& data) {
  std::string error;
  const std::optional<json> tree = ToTree(data, error);
  if (!tree) return error;
  try {
    return tree->dump(2);
  } catch (const json::exception& e) {
    return e.what();
  }
}

SerializeResult JsonSerializer::Serialize(const ObjectDictionary& data) const {
  SerializeResult result;
  const std::optional<json> tree = ToTree(data, result.error);
  // ToTree has already put its reason in result.error, and a non-empty error is what makes ok()
  // false.
  if (!tree) return result;
  try {
    const std::string text = tree->dump();
    result.bytes.assign(text.begin(), text.end());
  } catch (const json::exception& e) {  // a text that is not UTF-8
    result.error = e.what();
  }
  return result;
}

DeserializeResult<ObjectDictionary> JsonSerializer::Deserialize(std::span<const std::uint8_t> bytes) const {
  return FromTree(json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false));
}

SerializeResult BsonSerializer::Serialize(const ObjectDictionary& data) const {
  SerializeResult result;
  const std::optional<json> tree = ToTree(data, result.error);
  if (!tree) return result;
  try {
    // BSON needs an object at the top level, which ToTree guarantees.
    result.bytes = json::to_bson(*tree);
  } catch (const json::exception& e) {  // a key holding U+0000
    result.error = e.what();
  }
  return result;
}

DeserializeResult<ObjectDictionary> BsonSerializer::Deserialize(std::span<const std::uint8_t> bytes) const {
  // Strict parsing also discards a document followed by extra bytes.
  return FromTree(json::from_bson(bytes.begin(), bytes.end(), /*strict=*/true, /*allow_exceptions=*/false));
}
