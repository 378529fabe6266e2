#pragma once
// Constants of the binary record format shared by NrbfReader and NrbfWriter:
// record and type identifiers, and the system-library class names under
// which the format's own runtime writes a generic dictionary from text to
// objects. Only the records a storage file needs are named here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class BinaryArrayType : std::uint8_t { Single = 0 };

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// What the reader accepts. A storage file is about a kilobyte; these bounds
// keep every allocation proportional to the input and the recursion shallow.
inline constexpr std::size_t kMaxInputBytes = 1 << 20;
inline constexpr std::int32_t kMaxClassMembers = 64;
inline constexpr std::size_t kMaxValueFields = 16;
inline constexpr int kMaxDepth = 8;
// What the dictionary read may hold (NrbfHeldBytes): an object referred to
// from many places is counted once per use.
inline constexpr std::size_t kMaxHeldBytes = 4 * kMaxInputBytes;

// The library that holds the runtime's own classes.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Class names as the runtime spells them: generic arguments in double brackets
// with their library names.
inline std::string TextArgument() { return "[System.String, " + std::string(kSystemLibrary) + "]"; }
inline std::string ObjectArgument() { return "[System.Object, " + std::string(kSystemLibrary) + "]"; }
inline std::string DictionaryClassName() {
  return "System.Collections.Generic.Dictionary`2[" + TextArgument() + "," + ObjectArgument() + "]";
}
inline std::string ComparerClassName() {
  return "System.Collections.Generic.GenericEqualityComparer`1[" + TextArgument() + "]";
}
inline std::string PairClassName() {
  return "System.Collections.Generic.KeyValuePair`2[" + TextArgument() + "," + ObjectArgument() + "]";
}
inline std::string PairArrayClassName() { return PairClassName() + "[]"; }

// The generic dictionary's members, as its runtime names them.
inline constexpr std::string_view kVersionMember = "Version";
inline constexpr std::string_view kComparerMember = "Comparer";
inline constexpr std::string_view kHashSizeMember = "HashSize";
inline constexpr std::string_view kPairsMember = "KeyValuePairs";
inline constexpr std::string_view kKeyMember = "key";
inline constexpr std::string_view kValueMember = "value";

}  // namespace platform::nrbf
