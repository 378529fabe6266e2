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
// found, never a crash. Each object is used exactly once, so a reference can
// neither loop nor multiply the output.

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
