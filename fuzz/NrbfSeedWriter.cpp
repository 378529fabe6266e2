// Writes seed inputs for the reader's fuzz target into the folder given:
// an empty dictionary, the five progress values, and plain values of every
// kind, each as the writer lays it out; and, built record by record, shapes
// the writer never makes: objects used from several places (before and after
// their records) and comparers other than the default one.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/serializer/NrbfWriter.h"
#include "tests/platform/serializer/NrbfStreamBuilder.h"

namespace {

using platform::NrbfDictionary;
using platform::NrbfObject;
using platform::NrbfPrimitive;

constexpr const char* kLibrary = "Woodpiece.Framework, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

NrbfObject Masked(const char* name, NrbfPrimitive key, NrbfPrimitive masked) {
  return {name, kLibrary, {{"key", key}, {"masked", masked}}};
}

using testsupport::NrbfStreamBuilder;
using BT = NrbfStreamBuilder::BinaryType;

NrbfStreamBuilder& LevelRecord(NrbfStreamBuilder& b, std::int32_t id) {
  return b.Library(7, kLibrary)
      .Class(id, "SecuredInt", {{"key", BT::Primitive, 8}, {"masked", BT::Primitive, 8}}, 7)
      .Int32(7)
      .Int32(12);
}

// A text under two keys, a key that is another pair's value (defined later),
// and one record under two keys, its record after both references.
std::vector<std::uint8_t> SharedObjects() {
  NrbfStreamBuilder b;
  b.Header(1).Dictionary().Comparer(2).PairArray(3, 4);
  b.FirstPair(-4).String(5, "a").String(6, "oak");
  b.ClassWithId(-8, -4).String(9, "b").Reference(6);
  b.ClassWithId(-10, -4).String(11, "__level__").Reference(20);
  b.ClassWithId(-12, -4).String(13, "__best__").Reference(20);
  return LevelRecord(b, 20).End().bytes;
}

// An ordinal comparer wrapped in another, the wrapped one after the pairs.
std::vector<std::uint8_t> OrdinalComparers() {
  const std::string wrapper = "System.Collections.Generic.NonRandomizedStringEqualityComparer+OrdinalComparer";
  NrbfStreamBuilder b;
  b.Header(1).Dictionary(0, 3, wrapper);
  b.Class(2, wrapper, {{"_underlyingComparer", BT::SystemClass, 0, "System.OrdinalComparer"}}).Reference(30);
  b.PairArray(3, 1).FirstPair(-4).String(5, "__level__").Reference(6);
  LevelRecord(b, 6);
  b.Class(30, "System.OrdinalComparer", {{"_ignoreCase", BT::Primitive, 1}}).Byte(0);
  return b.End().bytes;
}

bool WriteSeed(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(folder + "/seed-" + name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::vector<std::pair<std::string, NrbfDictionary>> seeds = {
      {"empty", {}},
      {"progress",
       {{"__gold__", Masked("SecuredDouble", NrbfPrimitive::Int64(99), NrbfPrimitive::DoubleBits(0x7FF0000000000001))},
        {"__diamond__", Masked("SecuredDouble", NrbfPrimitive::Int64(-1), NrbfPrimitive::DoubleBits(0))},
        {"__xp__", Masked("SecuredDouble", NrbfPrimitive::Int64(3), NrbfPrimitive::DoubleBits(0x4059000000000000))},
        {"__level__", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))},
        {"__taps__", Masked("SecuredLong", NrbfPrimitive::Int64(5), NrbfPrimitive::Int64(-5))}}},
      {"plain",
       {{"null", platform::NrbfNull{}},
        {"bool", NrbfPrimitive::Bool(true)},
        {"int", NrbfPrimitive::Int32(-7)},
        {"long", NrbfPrimitive::Int64(1LL << 40)},
        {"float", NrbfPrimitive::SingleBits(0x3F800000)},
        {"double", NrbfPrimitive::DoubleBits(0x3FF0000000000000)},
        {"text", std::string("w\xC3\xB6rd")},
        {"colour", NrbfObject{"Color", kLibrary, {{"r", NrbfPrimitive::SingleBits(0)},
                                                 {"g", NrbfPrimitive::SingleBits(0)},
                                                 {"b", NrbfPrimitive::SingleBits(0)},
                                                 {"a", NrbfPrimitive::SingleBits(0x3F800000)}}}}}},
  };
  for (const auto& [name, dictionary] : seeds) {
    const platform::NrbfWriteResult result = platform::NrbfWriter::WriteDictionary(dictionary);
    if (!result.ok()) {
      std::fprintf(stderr, "seed %s: %s\n", name.c_str(), result.error.c_str());
      return 1;
    }
    if (!WriteSeed(argv[1], name, result.bytes)) return 1;
  }
  if (!WriteSeed(argv[1], "shared", SharedObjects()) || !WriteSeed(argv[1], "comparers", OrdinalComparers())) return 1;
  return 0;
}
