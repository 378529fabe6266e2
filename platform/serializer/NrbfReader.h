#pragma once
// NrbfReader: reads a storage file in the published binary record format
// ([MS-NRBF]) back into its dictionary (NrbfDictionary.h).
//
// The input is untrusted. Every length, count and identifier is checked
// before it is used, nothing is read past the end, and no allocation is sized
// by a count the input states: memory grows only with the records actually
// read, and the input itself is capped (nrbf::kMaxInputBytes). Whatever is
// not the dictionary the writer produces in shape (the header, the generic
// dictionary of text to objects with its comparer and pair array, pairs of a
// text key and a value, values that are nulls, primitives, texts or class
// records of primitive members) is an error with the byte offset where it was
// found, never a crash.
//
// An object may be referred to from several places (one text under two keys,
// a key that is also a value, one record under two keys), before or after
// the record that defines it; each use reads as an equal value. A reference
// that leads back to an object being read (a cycle) is refused, and so is a
// dictionary whose texts and fields, counted once per use, would hold more
// than nrbf::kMaxHeldBytes, so that a few references cannot multiply a long
// text into gigabytes.
//
// The dictionary's comparer may be any system class whose members are
// primitives, nulls, texts or further such classes (the default comparer, an
// ordinal one, one wrapping another); it is checked and then dropped, since
// the keys read are unique whatever it compared. Class records without
// member types (record types 2 and 3) are refused with an error that says so.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/serializer/NrbfDictionary.h"

namespace platform {

struct NrbfReadResult {
  NrbfDictionary dictionary;  // empty unless ok()
  std::string error;          // empty on success
  std::size_t offset = 0;     // the byte at which the error was found

  bool ok() const { return error.empty(); }
};

class NrbfReader {
 public:
  static NrbfReadResult ReadDictionary(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
