#pragma once
// The object graph that the binary record format carries for a storage file:
// one dictionary from text keys to values, each value a null, a primitive, a
// text, or a small class record whose members are all primitives (a masked
// number, a colour, a vector).
//
// Primitives keep their raw little-endian bits, so a masked double whose bits
// form a NaN or an infinity goes through unchanged: no floating-point
// register ever holds it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The primitive kinds a storage file holds; the numbers are the format's own.
enum class NrbfPrimitiveType : std::uint8_t {
  Boolean = 1,
  Double = 6,
  Int32 = 8,
  Int64 = 9,
  Single = 11,
};

struct NrbfPrimitive {
  NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
  std::uint64_t bits = 0;  // the value's bytes, zero-extended: 1, 4 or 8 of them are used

  static NrbfPrimitive Bool(bool value) { return {NrbfPrimitiveType::Boolean, value ? 1u : 0u}; }
  static NrbfPrimitive Int32(std::int32_t value) {
    return {NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value)};
  }
  static NrbfPrimitive Int64(std::int64_t value) {
    return {NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(value)};
  }
  static NrbfPrimitive SingleBits(std::uint32_t bits) { return {NrbfPrimitiveType::Single, bits}; }
  static NrbfPrimitive DoubleBits(std::uint64_t bits) { return {NrbfPrimitiveType::Double, bits}; }

  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
  std::uint32_t AsSingleBits() const { return static_cast<std::uint32_t>(bits); }

  friend bool operator==(const NrbfPrimitive&, const NrbfPrimitive&) = default;
};

struct NrbfField {
  std::string name;
  NrbfPrimitive value;
  friend bool operator==(const NrbfField&, const NrbfField&) = default;
};

// An instance of a class outside the system library whose members are all
// primitives, in member order.
struct NrbfObject {
  std::string className;
  std::string libraryName;
  std::vector<NrbfField> fields;

  // The field of that name and type, or nullptr.
  const NrbfPrimitive* Find(std::string_view name, NrbfPrimitiveType type) const {
    for (const NrbfField& field : fields) {
      if (field.name == name) return field.value.type == type ? &field.value : nullptr;
    }
    return nullptr;
  }

  friend bool operator==(const NrbfObject&, const NrbfObject&) = default;
};

struct NrbfNull {
  friend bool operator==(NrbfNull, NrbfNull) { return true; }
};

using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, std::string, NrbfObject>;

struct NrbfEntry {
  std::string key;
  NrbfValue value;
  friend bool operator==(const NrbfEntry&, const NrbfEntry&) = default;
};

// Entries in the dictionary's enumeration order; keys are unique.
using NrbfDictionary = std::vector<NrbfEntry>;

// The bytes an entry holds beyond its fixed parts: its texts, and 8 for each
// primitive. Reader and writer bound a dictionary by the sum of these.
inline std::size_t NrbfHeldBytes(const NrbfEntry& entry) {
  std::size_t bytes = entry.key.size();
  if (std::holds_alternative<NrbfPrimitive>(entry.value)) bytes += 8;
  if (const auto* text = std::get_if<std::string>(&entry.value)) bytes += text->size();
  if (const auto* object = std::get_if<NrbfObject>(&entry.value)) {
    bytes += object->className.size() + object->libraryName.size();
    for (const NrbfField& field : object->fields) bytes += field.name.size() + 8;
  }
  return bytes;
}

}  // namespace platform
