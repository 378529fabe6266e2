#pragma once
// NrbfWriter: writes a dictionary (NrbfDictionary.h) in the published binary
// record format ([MS-NRBF]), laid out as the format's runtime lays out its
// generic dictionary from text to objects:
//
//   SerializationHeader (root 1)
//   SystemClassWithMembersAndTypes 1  the dictionary: Version, Comparer (ref 2),
//                                     HashSize, KeyValuePairs (ref 3; absent when empty)
//   SystemClassWithMembersAndTypes 2  the comparer, no members
//   BinaryArray 3                     the pairs, each inline: a class record with
//                                     a negative id (key: BinaryObjectString
//                                     or MemberReference; value: ObjectNull,
//                                     MemberPrimitiveTyped, BinaryObjectString
//                                     or MemberReference)
//   BinaryLibrary, ClassWithMembersAndTypes / ClassWithId   the referenced values
//   MessageEnd
//
// Identifiers come from one counter starting at 1. A text equal to one
// already written (a key or a text value) is a MemberReference to it, and
// equal value records are one record referred to from each pair, so a
// dictionary the reader got from shared references is written about as small
// as it was read. What it writes, NrbfReader reads back equal; a dictionary
// it could not read back (repeated keys or field names, a Boolean other than
// 0 or 1, a value record without a class or library name or with more fields
// than the reader takes, a text too long for the format, more than
// nrbf::kMaxHeldBytes held) is refused with the reason instead.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serializer/NrbfDictionary.h"

namespace platform {

struct NrbfWriteResult {
  std::vector<std::uint8_t> bytes;  // empty unless ok()
  std::string error;

  bool ok() const { return error.empty(); }
};

class NrbfWriter {
 public:
  static NrbfWriteResult WriteDictionary(const NrbfDictionary& dictionary);
};

}  // namespace platform
