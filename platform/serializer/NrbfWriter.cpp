/*
 * Turns a dictionary into bytes in two passes: checks refuse what the stream could not carry, then
 * an Emitter appends records to one buffer. The Emitter checks nothing itself and depends on Check
 * having passed. Ids come from one counter as records need them, so the order of calls decides the
 * numbering. Pairs hold their keys, nulls, primitives and texts in place or by reference; object
 * values are queued and written after the last pair. Maps from content to id turn repeats into
 * references.
 */
#include "platform/serializer/NrbfWriter.h"

#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/serializer/NrbfFormat.h"
#include "platform/serializer/NrbfText.h"

namespace platform {
namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

// A width of 0 marks an unsupported type. CheckPrimitive turns it into an error, so the Emitter
// does not write a value with no bytes.
std::size_t PrimitiveWidth(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
      return 1;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::Single:
      return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::Double:
      return 8;
  }
  return 0;
}

std::string CheckPrimitive(const NrbfPrimitive& value) {
  const std::size_t width = PrimitiveWidth(value.type);
  if (width == 0) return "primitive type " + std::to_string(static_cast<int>(value.type)) + " is not supported";
  if (value.type == NrbfPrimitiveType::Boolean && value.bits > 1) return "a Boolean other than 0 or 1";
  // Raw writes just the low bytes, so higher bits would be lost without notice. An Int32 of -1
  // must be held as 0xFFFFFFFF; sign-extended to 64 bits it is refused. The width test comes first
  // because shifting a 64-bit value by 64 is undefined.
  if (width < 8 && (value.bits >> (8 * width)) != 0) return "a primitive with bits beyond its width";
  return {};
}

std::string CheckText(std::string_view text, std::string_view what) {
  // This limit also keeps the cast to 32 bits in Text from cutting the length.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::string(what) + " is too long for the format";
  }
  if (!nrbf::IsValidUtf8(text)) return std::string(what) + " is not valid UTF-8";
  return {};
}

std::string CheckObject(const NrbfObject& object) {
  if (object.className.empty()) return "a value record without a class name";
  if (object.libraryName.empty()) return "value record " + object.className + " without a library name";
  if (object.fields.size() > nrbf::kMaxValueFields) {
    return "value record " + object.className + " has more than " + std::to_string(nrbf::kMaxValueFields) +
           " fields";
  }
  std::string error = CheckText(object.className, "a class name");
  if (error.empty()) error = CheckText(object.libraryName, "a library name");
  std::set<std::string_view> names;
  for (const NrbfField& field : object.fields) {
    // Also stops before the first field when the class or library name has already failed, so the
    // first error is the one reported.
    if (!error.empty()) break;
    if (!names.insert(field.name).second) return "value record " + object.className + " repeats field " + field.name;
    error = CheckText(field.name, "a field name");
    if (error.empty()) error = CheckPrimitive(field.value);
  }
  return error;
}

// Returns the first error in dictionary order, or an empty string. The running total is tested
// before an entry's texts are scanned, so an oversized dictionary is refused without scanning the
// rest. The key set holds views, which stay valid as long as the dictionary is unchanged.
std::string Check(const NrbfDictionary& dictionary) {
  std::set<std::string_view> keys;
  std::size_t held = 0;
  for (const NrbfEntry& entry : dictionary) {
    held += platform::NrbfHeldBytes(entry);
    if (held > nrbf::kMaxHeldBytes) {
      return "the dictionary holds more than " + std::to_string(nrbf::kMaxHeldBytes) + " bytes of texts and fields";
    }
    if (!keys.insert(entry.key).second) return "key \"" + entry.key + "\" appears twice";
    std::string error = CheckText(entry.key, "a key");
    if (error.empty()) {
      // An entry holds one alternative, so at most one of these tests sets the error. A null
      // matches none of them and passes.
      if (const auto* primitive = std::get_if<NrbfPrimitive>(&entry.value)) error = CheckPrimitive(*primitive);
      if (const auto* text = std::get_if<std::string>(&entry.value)) error = CheckText(*text, "a text value");
      if (const auto* object = std::get_if<NrbfObject>(&entry.value)) error = CheckObject(*object);
    }
    if (!error.empty()) return "under key \"" + entry.key + "\": " + error;
  }
  return {};
}

// Trial division up to the square root, with 3 as the lowest result: 1 gives 3, 4 gives 5, and 8
// passes over 9 and 10 to give 11.
int SmallestPrimeAtLeast(std::size_t n) {
  std::size_t candidate = n < 3 ? 3 : n;
  for (;; ++candidate) {
    bool prime = true;
    for (std::size_t d = 2; d * d <= candidate && prime; ++d) prime = candidate % d != 0;
    if (prime) return static_cast<int>(candidate);
  }
}

// Good for one Write: the counter and the maps carry over, and the buffer is moved out at the end.
// The dictionary must stay alive and unchanged meanwhile, since texts_ and deferred_ point into
// it.
class Emitter {
 public:
  std::vector<std::uint8_t> Write(const NrbfDictionary& dictionary) {
    const bool hasPairs = !dictionary.empty();
    Header();

    // The dictionary (1), its comparer (2) and its pair array (3).
    const std::int32_t dictionaryId = NextId();
    const std::int32_t comparerId = NextId();
    const std::int32_t arrayId = hasPairs ? NextId() : 0;
    Record(RecordType::SystemClassWithMembersAndTypes);
    Int32(dictionaryId);
    Text(nrbf::DictionaryClassName());
    // Count, names, types, type details and values must list the same members in the same order.
    // Each hasPairs test below drops the same fourth member; missing one would shift all that
    // follows.
    Int32(hasPairs ? 4 : 3);
    Text(nrbf::kVersionMember);
    Text(nrbf::kComparerMember);
    Text(nrbf::kHashSizeMember);
    if (hasPairs) Text(nrbf::kPairsMember);
    Type(BinaryType::Primitive);
    Type(BinaryType::SystemClass);
    Type(BinaryType::Primitive);
    if (hasPairs) Type(BinaryType::SystemClass);
    Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
    Text(nrbf::ComparerClassName());
    Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
    if (hasPairs) Text(nrbf::PairArrayClassName());
    Int32(static_cast<std::int32_t>(dictionary.size()));  // the runtime's count of changes
    Reference(comparerId);
    Int32(hasPairs ? SmallestPrimeAtLeast(dictionary.size()) : 0);
    if (hasPairs) Reference(arrayId);

    Record(RecordType::SystemClassWithMembersAndTypes);
    Int32(comparerId);
    Text(nrbf::ComparerClassName());
    Int32(0);

    if (hasPairs) {
      Record(RecordType::BinaryArray);
      Int32(arrayId);
      Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
      Int32(1);
      Int32(static_cast<std::int32_t>(dictionary.size()));
      Type(BinaryType::SystemClass);
      Text(nrbf::PairClassName());
      // 0 means that no pair has written its metadata yet; pair ids are negative, so it cannot
      // clash with one.
      std::int32_t pairMetaId = 0;
      for (const NrbfEntry& entry : dictionary) Pair(entry, pairMetaId);
    }

    // ValueRecord draws ids for libraries but queues nothing, so the list does not change during
    // the loop.
    for (const auto& [id, object] : deferred_) ValueRecord(id, *object);
    Record(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  std::int32_t NextId() { return next_++; }

  void Byte(std::uint8_t value) { out_.push_back(value); }
  // Low byte first: the value 1 at width 4 becomes 01 00 00 00.
  void Raw(std::uint64_t bits, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void Int32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value), 4); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Type(BinaryType type) { Byte(static_cast<std::uint8_t>(type)); }
  // The length goes out seven bits at a time, lowest first, with the high bit set while more
  // follow: 300 becomes AC 02. The loop body runs at least once, so an empty text still writes its
  // zero length.
  void Text(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      const auto part = static_cast<std::uint8_t>(length & 0x7F);
      length >>= 7;
      Byte(length ? static_cast<std::uint8_t>(part | 0x80) : part);
    } while (length);
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void Reference(std::int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
  }

  void Header() {
    Record(RecordType::SerializedStreamHeader);
    Int32(1);   // the root: the dictionary
    Int32(-1);  // no header array
    Int32(nrbf::kMajorVersion);
    Int32(nrbf::kMinorVersion);
  }

  // A text is written once; a key or a value equal to an earlier text
  // refers to it, as the runtime refers to a string object it has written.
  void TextValue(std::string_view text) {
    // Stores the id that NextId will hand out below. No other id may be drawn in between, or later
    // references would point at the wrong record.
    const auto [written, isNew] = texts_.emplace(text, next_);
    if (!isNew) {
      Reference(written->second);
      return;
    }
    Record(RecordType::BinaryObjectString);
    Int32(NextId());
    Text(text);
  }

  // A pair is a value type: written in place under a negative id, which
  // nothing can refer to. The first carries the metadata the others reuse.
  void Pair(const NrbfEntry& entry, std::int32_t& pairMetaId) {
    // Pairs share the counter with everything else: if pair -4 has a new key 5 and a new text
    // value 6, the next pair is -7.
    const std::int32_t pairId = -NextId();
    if (pairMetaId == 0) {
      pairMetaId = pairId;
      Record(RecordType::SystemClassWithMembersAndTypes);
      Int32(pairId);
      Text(nrbf::PairClassName());
      Int32(2);
      Text(nrbf::kKeyMember);
      Text(nrbf::kValueMember);
      Type(BinaryType::String);
      Type(BinaryType::Object);
    } else {
      Record(RecordType::ClassWithId);
      Int32(pairId);
      Int32(pairMetaId);
    }
    // Key before value, as the metadata names them.
    TextValue(entry.key);
    std::visit(
        [this](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, NrbfNull>) {
            Record(RecordType::ObjectNull);
          } else if constexpr (std::is_same_v<V, NrbfPrimitive>) {
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(value.type));
            Raw(value.bits, PrimitiveWidth(value.type));
          } else if constexpr (std::is_same_v<V, std::string>) {
            TextValue(value);
          } else {
            // Equal records are one record, referred to from each key.
            const auto [record, isNew] = records_.emplace(Identity(value), next_);
            if (isNew) deferred_.emplace_back(NextId(), &value);
            Reference(record->second);
          }
        },
        entry.value);
  }

  // Two records share metadata when their class, library and members agree.
  // Each part is length-prefixed, so no two shapes spell the same key.
  static std::string Shape(const NrbfObject& object) {
    std::string shape;
    const auto add = [&shape](std::string_view part) {
      shape += std::to_string(part.size());
      shape += ':';
      shape += part;
    };
    add(object.className);
    add(object.libraryName);
    for (const NrbfField& field : object.fields) {
      add(field.name);
      shape += static_cast<char>(field.value.type);
    }
    return shape;
  }

  // The shape and the bits: equal only for equal records.
  static std::string Identity(const NrbfObject& object) {
    std::string identity = Shape(object);
    // The semicolon keeps neighbouring values apart: 1 and 23 give "1;23;", 12 and 3 give "12;3;".
    for (const NrbfField& field : object.fields) identity += std::to_string(field.value.bits) + ';';
    return identity;
  }

  void ValueRecord(std::int32_t id, const NrbfObject& object) {
    // A library met for the first time gets 0 from the map, which the counter never hands out. Its
    // record must come before the class record that names its id.
    std::int32_t& libraryId = libraries_[object.libraryName];
    if (libraryId == 0) {
      libraryId = NextId();
      Record(RecordType::BinaryLibrary);
      Int32(libraryId);
      Text(object.libraryName);
    }
    // The first record of a shape lends its own id to the metadata; later ones name that id and
    // skip the names and types.
    auto [meta, isNew] = metadata_.emplace(Shape(object), id);
    if (isNew) {
      Record(RecordType::ClassWithMembersAndTypes);
      Int32(id);
      Text(object.className);
      Int32(static_cast<std::int32_t>(object.fields.size()));
      for (const NrbfField& field : object.fields) Text(field.name);
      for (std::size_t i = 0; i < object.fields.size(); ++i) Type(BinaryType::Primitive);
      for (const NrbfField& field : object.fields) Byte(static_cast<std::uint8_t>(field.value.type));
      Int32(libraryId);
    } else {
      Record(RecordType::ClassWithId);
      Int32(id);
      Int32(meta->second);
    }
    // No type byte here, unlike a primitive inside a pair: the metadata already gives the types.
    for (const NrbfField& field : object.fields) Raw(field.value.bits, PrimitiveWidth(field.value.type));
  }

  std::vector<std::uint8_t> out_;
  std::int32_t next_ = 1;
  // In order of first use; the pointers borrow from the dictionary.
  std::vector<std::pair<std::int32_t, const NrbfObject*>> deferred_;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::string, std::int32_t> metadata_;
  std::map<std::string_view, std::int32_t> texts_;  // views into the dictionary being written
  std::map<std::string, std::int32_t> records_;
};

}  // namespace

// Gives either bytes or an error, never both. Check must run first, because the Emitter relies on
// its limits.
NrbfWriteResult NrbfWriter::WriteDictionary(const NrbfDictionary& dictionary) {
  NrbfWriteResult result;
  result.error = Check(dictionary);
  if (!result.error.empty()) return result;
  // Every entry takes well over a byte, so this also keeps the ids in range.
  if (dictionary.size() > nrbf::kMaxInputBytes) {
    result.error = "the dictionary has more entries than a storage file can hold";
    return result;
  }
  result.bytes = Emitter().Write(dictionary);
  // The exact size is known only after writing, since repeated texts and records shrink it.
  if (result.bytes.size() > nrbf::kMaxInputBytes) {
    result.error = "the dictionary needs " + std::to_string(result.bytes.size()) + " bytes; a storage file may have " +
                   std::to_string(nrbf::kMaxInputBytes);
    result.bytes.clear();
  }
  return result;
}

}  // namespace platform
