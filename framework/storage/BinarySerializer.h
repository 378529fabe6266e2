#pragma once
// BinarySerializer: a storage dictionary in the binary record format of the
// progress data file (platform/serializer: NrbfReader, NrbfWriter).
//
// Each value maps to one thing the format carries: null, a boxed primitive
// (bool, int, long, float, double), a text, or a class record of our
// library whose members are its fields: "SecuredDouble" {key: Int64,
// masked: Double}, "SecuredInt" {key, masked: Int32}, "SecuredLong" {key,
// masked: Int64}, "SecuredFloat" {key: Int64, masked: Single}, "Color"
// {r, g, b, a: Single}, "Vector2" {x, y}, "Vector3" {x, y, z}. Masked bits
// are written as they are in memory: the file never holds a plain amount.
// Persistent records have no binary form: a dictionary holding one does not
// serialize. On reading, anything but these records is a damaged file.

#include "framework/storage/BoxedValue.h"
#include "framework/storage/ISerializer.h"

class BinarySerializer final : public ISerializer<ObjectDictionary> {
 public:
  // The library our class records name.
  static constexpr const char* kLibraryName = "Woodpiece.Framework, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  SerializeResult Serialize(const ObjectDictionary& data) const override;
  DeserializeResult<ObjectDictionary> Deserialize(std::span<const std::uint8_t> bytes) const override;
};
