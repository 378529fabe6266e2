#pragma once
// JsonSerializer and BsonSerializer: a storage dictionary as a JSON object
// (text, or BSON bytes) from keys to typed values. Nothing in the game uses
// them; the game's file is binary (BinarySerializer).
//
// Each value is null or {"$type": <type name>, ...}: "value" for the plain
// kinds (non-finite floating values as "NaN", "Infinity", "-Infinity"),
// the fields for the records. Masked bits are kept as integers (a masked
// double's bits as a signed 64-bit integer), so they survive bit for bit.
// Bytes that hold JSON of another shape than an object read as another type;
// a malformed value inside the object is a failure. Persistent records have
// no form here either.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/storage/BoxedValue.h"
#include "framework/storage/ISerializer.h"

class JsonSerializer final : public ISerializer<ObjectDictionary> {
 public:
  SerializeResult Serialize(const ObjectDictionary& data) const override;
  DeserializeResult<ObjectDictionary> Deserialize(std::span<const std::uint8_t> bytes) const override;

  // The dictionary as indented JSON text with every value's type name; a
  // dictionary without a JSON form gives the reason instead.
  static std::string Json(const ObjectDictionary& data);
};

class BsonSerializer final : public ISerializer<ObjectDictionary> {
 public:
  SerializeResult Serialize(const ObjectDictionary& data) const override;
  DeserializeResult<ObjectDictionary> Deserialize(std::span<const std::uint8_t> bytes) const override;
};
