#pragma once
// Builds binary record streams byte by byte, record by record, so tests can
// state streams the writer never produces (other member orders, forward
// references, values in place) and damaged ones.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serializer/NrbfFormat.h"

namespace testsupport {

class NrbfStreamBuilder {
 public:
  using RecordType = platform::nrbf::RecordType;
  using BinaryType = platform::nrbf::BinaryType;

  // A member of a class record with types: its name, its type and the type's
  // extra information (a primitive type number, a class name, a library id).
  struct Member {
    // A constructor rather than an aggregate, so that the trailing parts may
    // be left out without a warning wherever this header is built.
    Member(std::string memberName, BinaryType memberType, std::uint8_t primitiveType = 0,
           std::string memberClassName = {}, std::int32_t memberLibraryId = 0)
        : name(std::move(memberName)),
          type(memberType),
          primitive(primitiveType),
          className(std::move(memberClassName)),
          libraryId(memberLibraryId) {}

    std::string name;
    BinaryType type = BinaryType::Object;
    std::uint8_t primitive = 0;  // Primitive and PrimitiveArray
    std::string className;       // SystemClass and Class
    std::int32_t libraryId = 0;  // Class
  };

  NrbfStreamBuilder& Byte(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  NrbfStreamBuilder& Raw(std::uint64_t bits, int width) {
    for (int i = 0; i < width; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  NrbfStreamBuilder& Int32(std::int32_t value) { return Raw(static_cast<std::uint32_t>(value), 4); }
  NrbfStreamBuilder& Text(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      const auto part = static_cast<std::uint8_t>(length & 0x7F);
      length >>= 7;
      Byte(length ? static_cast<std::uint8_t>(part | 0x80) : part);
    } while (length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  NrbfStreamBuilder& Record(RecordType type) { return Byte(static_cast<std::uint8_t>(type)); }

  NrbfStreamBuilder& Header(std::int32_t root = 1, std::int32_t major = 1, std::int32_t minor = 0) {
    return Record(RecordType::SerializedStreamHeader).Int32(root).Int32(-1).Int32(major).Int32(minor);
  }
  NrbfStreamBuilder& Library(std::int32_t id, std::string_view name) {
    return Record(RecordType::BinaryLibrary).Int32(id).Text(name);
  }
  // SystemClassWithMembersAndTypes (libraryId 0) or ClassWithMembersAndTypes.
  NrbfStreamBuilder& Class(std::int32_t id, std::string_view name, std::initializer_list<Member> members,
                           std::int32_t libraryId = 0) {
    Record(libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    Int32(id).Text(name).Int32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) Text(m.name);
    for (const Member& m : members) Byte(static_cast<std::uint8_t>(m.type));
    for (const Member& m : members) {
      if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) Byte(m.primitive);
      if (m.type == BinaryType::SystemClass || m.type == BinaryType::Class) Text(m.className);
      if (m.type == BinaryType::Class) Int32(m.libraryId);
    }
    if (libraryId) Int32(libraryId);
    return *this;
  }
  // SystemClassWithMembers (libraryId 0) or ClassWithMembers: member names
  // without their types.
  NrbfStreamBuilder& UntypedClass(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                                  std::int32_t libraryId = 0) {
    Record(libraryId ? RecordType::ClassWithMembers : RecordType::SystemClassWithMembers);
    Int32(id).Text(name).Int32(static_cast<std::int32_t>(members.size()));
    for (std::string_view member : members) Text(member);
    if (libraryId) Int32(libraryId);
    return *this;
  }
  NrbfStreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) {
    return Record(RecordType::ClassWithId).Int32(id).Int32(metadataId);
  }
  NrbfStreamBuilder& String(std::int32_t id, std::string_view text) {
    return Record(RecordType::BinaryObjectString).Int32(id).Text(text);
  }
  NrbfStreamBuilder& Reference(std::int32_t id) { return Record(RecordType::MemberReference).Int32(id); }
  NrbfStreamBuilder& Null() { return Record(RecordType::ObjectNull); }
  NrbfStreamBuilder& Typed(std::uint8_t primitive, std::uint64_t bits, int width) {
    return Record(RecordType::MemberPrimitiveTyped).Byte(primitive).Raw(bits, width);
  }
  NrbfStreamBuilder& PairArray(std::int32_t id, std::int32_t length) {
    Record(RecordType::BinaryArray).Int32(id).Byte(0).Int32(1).Int32(length);
    return Byte(static_cast<std::uint8_t>(BinaryType::SystemClass)).Text(platform::nrbf::PairClassName());
  }
  NrbfStreamBuilder& End() { return Record(RecordType::MessageEnd); }

  // The dictionary record (id 1) with its members in the runtime's order,
  // the comparer (of that class) referenced as 2 and the pairs as 3.
  NrbfStreamBuilder& Dictionary(std::int32_t version = 0, std::int32_t hashSize = 3,
                                const std::string& comparerClass = platform::nrbf::ComparerClassName()) {
    Class(1, platform::nrbf::DictionaryClassName(),
          {{"Version", BinaryType::Primitive, 8},
           {"Comparer", BinaryType::SystemClass, 0, comparerClass},
           {"HashSize", BinaryType::Primitive, 8},
           {"KeyValuePairs", BinaryType::SystemClass, 0, platform::nrbf::PairArrayClassName()}});
    return Int32(version).Reference(2).Int32(hashSize).Reference(3);
  }
  NrbfStreamBuilder& Comparer(std::int32_t id = 2) { return Class(id, platform::nrbf::ComparerClassName(), {}); }
  // The first pair record in place, carrying the pair metadata.
  NrbfStreamBuilder& FirstPair(std::int32_t id) {
    return Class(id, platform::nrbf::PairClassName(), {{"key", BinaryType::String}, {"value", BinaryType::Object}});
  }

  std::vector<std::uint8_t> bytes;
};

}  // namespace testsupport
