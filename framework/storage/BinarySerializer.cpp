/*
 * Converts the storage dictionary to and from the binary record format of the platform's NRBF
 * reader and writer. Serialize turns each boxed value into a primitive, string, null or named
 * record, and Deserialize takes the same steps backwards. Both stop at the first value they cannot
 * convert and report its key, so a partly converted dictionary is never returned as a success.
 * ToNrbf and FromRecord must agree on class names, field names and field types, because reading
 * checks all of them.
 */
#include "framework/storage/BinarySerializer.h"

#include <bit>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/serializer/NrbfReader.h"
#include "platform/serializer/NrbfWriter.h"

namespace {

using platform::NrbfField;
using platform::NrbfObject;
using platform::NrbfPrimitive;
using platform::NrbfPrimitiveType;
using platform::NrbfValue;

// Floats travel as their raw bits, so no rounding or text conversion can change them.
NrbfPrimitive Single(float value) { return NrbfPrimitive::SingleBits(std::bit_cast<std::uint32_t>(value)); }
float Single(const NrbfPrimitive& value) { return std::bit_cast<float>(value.AsSingleBits()); }

// Stamps the library name that Fields later demands; a record written with another one would be
// refused on reading.
NrbfObject Record(const char* name, std::vector<NrbfField> fields) {
  return {name, BinarySerializer::kLibraryName, std::move(fields)};
}

// The value in the format, or nothing when it has no binary form.
std::optional<NrbfValue> ToNrbf(const BoxedValue& value) {
  // The branches compare exact types, so a 32-bit and a 64-bit integer keep different tags and
  // come back as the type they were.
  return std::visit(
      [](const auto& v) -> std::optional<NrbfValue> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return platform::NrbfNull{};
        } else if constexpr (std::is_same_v<T, bool>) {
          return NrbfPrimitive::Bool(v);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return NrbfPrimitive::Int32(v);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return NrbfPrimitive::Int64(v);
        } else if constexpr (std::is_same_v<T, float>) {
          return Single(v);
        } else if constexpr (std::is_same_v<T, double>) {
          return NrbfPrimitive::DoubleBits(std::bit_cast<std::uint64_t>(v));
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, engine::Color>) {
          return Record("Color", {{"r", Single(v.r)}, {"g", Single(v.g)}, {"b", Single(v.b)}, {"a", Single(v.a)}});
        } else if constexpr (std::is_same_v<T, engine::Vector2>) {
          return Record("Vector2", {{"x", Single(v.x)}, {"y", Single(v.y)}});
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
          return Record("Vector3", {{"x", Single(v.x)}, {"y", Single(v.y)}, {"z", Single(v.z)}});
        } else if constexpr (std::is_same_v<T, SecuredInt>) {
          return Record("SecuredInt", {{"key", NrbfPrimitive::Int32(v.key)}, {"masked", NrbfPrimitive::Int32(v.masked)}});
        } else if constexpr (std::is_same_v<T, SecuredLong>) {
          return Record("SecuredLong",
                        {{"key", NrbfPrimitive::Int64(v.key)}, {"masked", NrbfPrimitive::Int64(v.masked)}});
        } else if constexpr (std::is_same_v<T, SecuredFloat>) {
          // The key and the masked bits are stored as they stand, without unmasking. The key is 64
          // bits wide although the masked part is a 32-bit float pattern.
          return Record("SecuredFloat",
                        {{"key", NrbfPrimitive::Int64(v.key)}, {"masked", NrbfPrimitive::SingleBits(v.masked)}});
        } else if constexpr (std::is_same_v<T, SecuredDouble>) {
          return Record("SecuredDouble",
                        {{"key", NrbfPrimitive::Int64(v.key)}, {"masked", NrbfPrimitive::DoubleBits(v.masked)}});
        } else {
          return std::nullopt;  // persistent records
        }
      },
      value);
}

// The fields of a record, looked up by name once its shape is checked.
class Fields {
 public:
  Fields(const NrbfObject& object, std::initializer_list<std::pair<const char*, NrbfPrimitiveType>> expected)
      : object_(object) {
    // With equal counts and every expected name found with its type, there is no room for an extra
    // field. The order of the fields does not matter.
    ok_ = object.libraryName == BinarySerializer::kLibraryName && object.fields.size() == expected.size();
    for (const auto& [name, type] : expected) ok_ = ok_ && object.Find(name, type);
  }
  bool ok() const { return ok_; }
  // Use only after ok() and with a name from the expected list; for another name Find returns
  // null, which is dereferenced here.
  const NrbfPrimitive& operator[](const char* name) const { return *Find(name); }

 private:
  const NrbfPrimitive* Find(const char* name) const {
    for (const NrbfField& field : object_.fields) {
      if (field.name == name) return &field.value;
    }
    return nullptr;
  }
  // A reference, so the record must outlive this object; FromRecord uses it only while its
  // argument is alive.
  const NrbfObject& object_;
  bool ok_ = false;
};

// Rebuilds a value from its class name. A known name with the wrong shape ends like an unknown
// one: a "Vector2" with three fields fails the count check and falls through to the final return.
std::optional<BoxedValue> FromRecord(const NrbfObject& object) {
  using P = NrbfPrimitiveType;
  const std::string& name = object.className;
  if (name == "SecuredDouble") {
    const Fields f(object, {{"key", P::Int64}, {"masked", P::Double}});
    // FromMasked takes the stored pair directly, so the number comes back with the same key and
    // mask it was saved with.
    if (f.ok()) return SecuredDouble::FromMasked(f["key"].AsInt64(), f["masked"].bits);
  } else if (name == "SecuredInt") {
    const Fields f(object, {{"key", P::Int32}, {"masked", P::Int32}});
    if (f.ok()) return SecuredInt::FromMasked(f["key"].AsInt32(), f["masked"].AsInt32());
  } else if (name == "SecuredLong") {
    const Fields f(object, {{"key", P::Int64}, {"masked", P::Int64}});
    if (f.ok()) return SecuredLong::FromMasked(f["key"].AsInt64(), f["masked"].AsInt64());
  } else if (name == "SecuredFloat") {
    const Fields f(object, {{"key", P::Int64}, {"masked", P::Single}});
    if (f.ok()) return SecuredFloat::FromMasked(f["key"].AsInt64(), f["masked"].AsSingleBits());
  } else if (name == "Color") {
    const Fields f(object, {{"r", P::Single}, {"g", P::Single}, {"b", P::Single}, {"a", P::Single}});
    if (f.ok()) return engine::Color(Single(f["r"]), Single(f["g"]), Single(f["b"]), Single(f["a"]));
  } else if (name == "Vector2") {
    const Fields f(object, {{"x", P::Single}, {"y", P::Single}});
    if (f.ok()) return engine::Vector2(Single(f["x"]), Single(f["y"]));
  } else if (name == "Vector3") {
    const Fields f(object, {{"x", P::Single}, {"y", P::Single}, {"z", P::Single}});
    if (f.ok()) return engine::Vector3(Single(f["x"]), Single(f["y"]), Single(f["z"]));
  }
  return std::nullopt;
}

std::optional<BoxedValue> FromNrbf(const NrbfValue& value) {
  // A stored null becomes an empty boxed value, which is a success; nothing at all means the value
  // cannot be read.
  if (std::holds_alternative<platform::NrbfNull>(value)) return BoxedValue{};
  if (const auto* text = std::get_if<std::string>(&value)) return BoxedValue{*text};
  if (const auto* object = std::get_if<NrbfObject>(&value)) return FromRecord(*object);
  // The other kinds must be ruled out first, since std::get throws if the value is not a
  // primitive.
  const NrbfPrimitive& primitive = std::get<NrbfPrimitive>(value);
  switch (primitive.type) {
    case NrbfPrimitiveType::Boolean:
      return BoxedValue{primitive.bits != 0};
    case NrbfPrimitiveType::Int32:
      return BoxedValue{primitive.AsInt32()};
    case NrbfPrimitiveType::Int64:
      return BoxedValue{primitive.AsInt64()};
    case NrbfPrimitiveType::Single:
      return BoxedValue{Single(primitive)};
    case NrbfPrimitiveType::Double:
      return BoxedValue{std::bit_cast<double>(primitive.bits)};
  }
  return std::nullopt;
}

}  // namespace

SerializeResult BinarySerializer::Serialize(const ObjectDictionary& data) const {
  platform::NrbfDictionary dictionary;
  for (const auto& [key, value] : data) {
    std::optional<NrbfValue> converted = ToNrbf(value);
    // One value without a binary form fails the whole call with no bytes, and the message names
    // its key and type.
    if (!converted) return {{}, "the value under \"" + key + "\" (" + Boxed::TypeName(value) + ") has no binary form"};
    dictionary.push_back({key, std::move(*converted)});
  }
  platform::NrbfWriteResult written = platform::NrbfWriter::WriteDictionary(dictionary);
  // An error from the writer is passed on with its bytes, so callers must look at the error first.
  return {std::move(written.bytes), std::move(written.error)};
}

DeserializeResult<ObjectDictionary> BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes) const {
  const platform::NrbfReadResult read = platform::NrbfReader::ReadDictionary(bytes);
  // Malformed bytes are reported with the reader's own error and the offset where it stopped.
  if (!read.ok()) return DeserializeResult<ObjectDictionary>::Fail(read.error, "at byte " + std::to_string(read.offset));
  DeserializeResult<ObjectDictionary> result;
  for (const platform::NrbfEntry& entry : read.dictionary) {
    std::optional<BoxedValue> value = FromNrbf(entry.value);
    if (!value) {
      // The value need not be a record; the pointer is then null and the message leaves the class
      // name empty.
      const auto* object = std::get_if<NrbfObject>(&entry.value);
      return DeserializeResult<ObjectDictionary>::Fail(
          "the value under \"" + entry.key + "\" is a record " + (object ? object->className : "") +
          " that is not stored in this form");
    }
    result.value.Set(entry.key, std::move(*value));
  }
  // Set only after all entries are converted; the failing paths return a separate result.
  result.status = DeserializeResult<ObjectDictionary>::Status::Ok;
  return result;
}
