// Writes seed inputs for the reader's fuzz target into the folder given:
// an empty dictionary, the five progress values, and plain values of every
// kind, each as the writer lays it out.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/serializer/NrbfWriter.h"

namespace {

using platform::NrbfDictionary;
using platform::NrbfObject;
using platform::NrbfPrimitive;

constexpr const char* kLibrary = "Woodpiece.Framework, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

NrbfObject Masked(const char* name, NrbfPrimitive key, NrbfPrimitive masked) {
  return {name, kLibrary, {{"key", key}, {"masked", masked}}};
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
    std::ofstream file(std::string(argv[1]) + "/seed-" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
    if (!file) return 1;
  }
  return 0;
}
