/*
 * Reading takes two passes, because a reference may come before the object it names. The first
 * walks the records front to back, files each text, class instance and array under its id, and
 * leaves references as bare ids. The second starts at the root id from the header, follows those
 * ids and copies what it finds into the dictionary. Errors travel as a false return: the first
 * failure stores its message and offset, callers pass the false upward, and the outcome is judged
 * by whether a message was stored. The shared tables and the read position are never reset, so a
 * parser serves one input.
 */
#include "platform/serializer/NrbfReader.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/serializer/NrbfFormat.h"
#include "platform/serializer/NrbfText.h"

namespace platform {
namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

// Where a member's or an item's value is: a primitive held in place, a null,
// or an object of the stream named by its identifier.
struct Slot {
  enum class Kind { Null, Primitive, Object };
  Kind kind = Kind::Null;
  NrbfPrimitive primitive;
  // Means something only when kind is Object. The id may name a record that has not been read yet,
  // so it is looked up only in the second pass.
  std::int32_t id = 0;
};

// The declared type of a class member or array item, which decides how its value is read and which
// records may stand for it.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;  // for Primitive
};

// The layout of a class, shared by the instances that name it through ClassWithId. memberNames and
// memberTypes run in parallel: index i is the same member in both.
struct ClassMeta {
  std::string name;
  std::int32_t libraryId = 0;  // 0: the system library
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
};

// One instance. values follows the order and length of its layout's memberTypes, so the same index
// serves both.
struct ClassObject {
  // An index into metas_ rather than a pointer, since that vector can reallocate while nested
  // records are being read.
  std::size_t meta = 0;
  std::vector<Slot> values;
};

// The declared item type is used while reading and then dropped; what an item really is gets
// checked when its id is followed.
struct ArrayObject {
  std::vector<Slot> items;
};

struct StreamObject {
  std::variant<std::string, ClassObject, ArrayObject> value;
  std::size_t offset = 0;  // of its record, for messages
};

bool IsClassRecord(std::uint8_t type) {
  return type == static_cast<std::uint8_t>(RecordType::ClassWithId) ||
         type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes) ||
         type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
}

// Class records without member types would need the member types from
// somewhere else (a schema the stream does not carry); they are not read.
bool IsUntypedClassRecord(std::uint8_t type) {
  return type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembers) ||
         type == static_cast<std::uint8_t>(RecordType::ClassWithMembers);
}
constexpr std::string_view kUntypedClassRecord =
    "class records without member types (SystemClassWithMembers, ClassWithMembers) are not supported";

// Keep this list in step with Parser::Primitive, which gives each type its width: a type accepted
// only here would still fail when its value is read.
bool IsSupportedPrimitive(std::uint8_t type) {
  switch (static_cast<NrbfPrimitiveType>(type)) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::Single:
      return true;
  }
  return false;
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// Holds a view of the caller's bytes, which must stay alive until Run returns.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  NrbfReadResult Run() {
    NrbfReadResult result;
    if (bytes_.size() > nrbf::kMaxInputBytes) {
      Fail("input of " + Number(static_cast<std::int64_t>(bytes_.size())) + " bytes is larger than the " +
               Number(static_cast<std::int64_t>(nrbf::kMaxInputBytes)) + " a storage file may have",
           0);
    } else if (Records()) {
      // The returned bool is not needed here, because Resolve stores a message whenever it returns
      // false. It may have added some pairs by then, which is why the dictionary is cleared below.
      Resolve(result.dictionary);
    }
    if (!error_.empty()) {
      result.dictionary.clear();
      result.error = error_;
      result.offset = errorAt_;
    }
    return result;
  }

 private:
  // ---- failure and plain values ------------------------------------------

  bool Fail(std::string message, std::size_t at) {
    // The first failure wins, as it lies closest to the cause. The message must not be empty,
    // since an empty error_ counts as success. The constant false lets callers write "return
    // Fail(...)".
    if (error_.empty()) {
      error_ = std::move(message);
      errorAt_ = at;
    }
    return false;
  }

  // Cannot wrap around: pos_ moves forward only after a check that enough bytes are left, so it
  // never passes the end.
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool Need(std::size_t count, std::string_view what) {
    // Compares against what is left instead of adding count to pos_, so a large count cannot
    // overflow the sum.
    if (Remaining() >= count) return true;
    return Fail("the input ends inside " + std::string(what), pos_);
  }

  bool Byte(std::uint8_t& out, std::string_view what) {
    if (!Need(1, what)) return false;
    out = bytes_[pos_++];
    return true;
  }

  // Reads count bytes, at most 8, lowest byte first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
  // On failure pos_ stays where it was.
  bool Raw(std::size_t count, std::uint64_t& out, std::string_view what) {
    if (!Need(count, what)) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) out |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += count;
    return true;
  }

  bool Int32(std::int32_t& out, std::string_view what) {
    std::uint64_t raw = 0;
    if (!Raw(4, raw, what)) return false;
    // Narrowing to 32 unsigned bits first makes the sign come out right: FF FF FF FF is 4294967295
    // and becomes -1.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    return true;
  }

  // A LengthPrefixedString: 7 bits of length per byte, at most 5 bytes.
  bool Text(std::string& out, std::string_view what) {
    // The low group of bits comes first, and a set top bit means another length byte follows. AC
    // 02 gives 44 + (2 << 7) = 300.
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
      std::uint8_t part = 0;
      if (!Byte(part, what)) return false;
      // The fifth byte supplies bits 28 to 30, so 0x07 is its largest value. The test also refuses
      // a set top bit there, so a length cannot ask for a sixth byte.
      if (i == 4 && part > 0x07) return Fail("the length of " + std::string(what) + " is longer than 31 bits", at);
      length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
      if ((part & 0x80) == 0) break;
    }
    // Must come before the view below is built, which would otherwise reach past the input. The
    // text is copied only once its bytes have passed the UTF-8 check.
    if (length > Remaining()) {
      return Fail(std::string(what) + " of " + Number(length) + " bytes runs past the end of the input", at);
    }
    const auto* begin = reinterpret_cast<const char*>(bytes_.data() + pos_);
    std::string_view text(begin, length);
    if (!nrbf::IsValidUtf8(text)) return Fail(std::string(what) + " is not valid UTF-8", at);
    out.assign(text);
    pos_ += length;
    return true;
  }

  // Refuses an unsupported type where it is declared, so a layout naming one fails even if no
  // value of it follows.
  bool PrimitiveType(NrbfPrimitiveType& out) {
    const std::size_t at = pos_;
    std::uint8_t type = 0;
    if (!Byte(type, "a primitive type")) return false;
    if (!IsSupportedPrimitive(type)) return Fail("primitive type " + Number(type) + " is not supported", at);
    out = static_cast<NrbfPrimitiveType>(type);
    return true;
  }

  // Stores the raw bit pattern without converting it. Four-byte values fill the low half and are
  // not sign-extended: an Int32 of -1 is held as 0x00000000FFFFFFFF, and a Single as its 32 bits.
  bool Primitive(NrbfPrimitiveType type, NrbfPrimitive& out) {
    const std::size_t at = pos_;
    out.type = type;
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        if (!Raw(1, out.bits, "a Boolean")) return false;
        if (out.bits > 1) return Fail("a Boolean holds " + Number(static_cast<std::int64_t>(out.bits)), at);
        return true;
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::Single:
        return Raw(4, out.bits, "a 4-byte primitive");
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::Double:
        return Raw(8, out.bits, "an 8-byte primitive");
    }
    return Fail("primitive type " + Number(static_cast<int>(type)) + " is not supported", at);
  }

  // The AdditionalInfos entry of one member type.
  bool TypeInfo(BinaryType binary, MemberType& out) {
    out.binary = binary;
    std::string className;
    switch (binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return PrimitiveType(out.primitive);
      case BinaryType::SystemClass:
        // The name has to be read to get past it but is not kept: a value's real class comes from
        // its own record. The same holds for the name and library id of a Class entry below.
        return Text(className, "a class name");
      case BinaryType::Class: {
        if (!Text(className, "a class name")) return false;
        const std::size_t at = pos_;
        std::int32_t library = 0;
        if (!Int32(library, "a library id")) return false;
        if (!libraries_.contains(library)) return Fail("library " + Number(library) + " is not defined", at);
        return true;
      }
      // These types carry no extra data, so nothing is consumed. Reading even one byte here would
      // shift everything after it.
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        return true;
    }
    return false;
  }

  bool BinaryTypeByte(BinaryType& out) {
    const std::size_t at = pos_;
    std::uint8_t type = 0;
    if (!Byte(type, "a member type")) return false;
    // The enumerators run from 0 to PrimitiveArray without gaps, so this one comparison guarantees
    // that the cast below gives a named value.
    if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail("member type " + Number(type) + " does not exist", at);
    }
    out = static_cast<BinaryType>(type);
    return true;
  }

  // ---- records ------------------------------------------------------------

  bool Records() {
    if (!Header()) return false;
    // True while the record just read was a library. The continue in that case skips the reset at
    // the bottom of the loop, so only another kind of record clears it.
    bool afterLibrary = false;
    for (;;) {
      const std::size_t at = pos_;
      std::uint8_t type = 0;
      if (!Byte(type, "the record list (no end record)")) return false;
      std::int32_t id = 0;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          if (afterLibrary) return Fail("two library records in a row", at);
          if (!Library()) return false;
          afterLibrary = true;
          continue;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          // Top-level objects start at depth 0. The id handed back matters only to Value, which
          // puts it in a slot; here the object is already registered.
          if (!ClassRecord(static_cast<RecordType>(type), 0, id)) return false;
          break;
        case RecordType::BinaryObjectString:
          if (!StringRecord(id)) return false;
          break;
        case RecordType::BinaryArray:
          if (!ArrayRecord()) return false;
          break;
        // The only successful way out of the loop, and it must be the last byte of the input.
        case RecordType::MessageEnd:
          if (afterLibrary) return Fail("a library record right before the end record", at);
          if (pos_ != bytes_.size()) return Fail("bytes after the end record", pos_);
          return true;
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
          return Fail(std::string(kUntypedClassRecord), at);
        // Nulls and references land here too: they are values of a member or item and mean nothing
        // at the top level.
        default:
          return Fail("record type " + Number(type) + " is not expected here", at);
      }
      afterLibrary = false;
    }
  }

  bool Header() {
    const std::size_t at = pos_;
    std::uint8_t type = 0;
    if (!Byte(type, "the header")) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail("the input does not start with a header record", at);
    }
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!Int32(rootId_, "the header") || !Int32(headerId, "the header") || !Int32(major, "the header") ||
        !Int32(minor, "the header")) {
      return false;
    }
    // Whether the root exists cannot be told yet, since its record comes later; Resolve looks it
    // up.
    if (rootId_ <= 0) return Fail("the root id " + Number(rootId_) + " is not positive", at);
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion) {
      return Fail("format version " + Number(major) + "." + Number(minor) + " is not 1.0", at);
    }
    return true;
  }

  bool Library() {
    // The caller has already consumed the record type byte, so the record starts one byte back.
    // The class, text and array readers rely on the same order.
    const std::size_t at = pos_ - 1;
    std::int32_t id = 0;
    std::string name;
    if (!Int32(id, "a library record") || !Text(name, "a library name")) return false;
    if (id <= 0) return Fail("library id " + Number(id) + " is not positive", at);
    if (name.empty()) return Fail("a library without a name", at);
    if (!libraries_.emplace(id, std::move(name)).second) return Fail("library " + Number(id) + " is defined twice", at);
    return true;
  }

  bool ClassRecord(RecordType type, int depth, std::int32_t& id) {
    const std::size_t at = pos_ - 1;
    std::size_t metaIndex = 0;
    if (!Int32(id, "a class record")) return false;
    // Only 0 is refused, so a class id may be negative, unlike text and array ids. References must
    // be positive, so an object with a negative id can be used only where it is written inline.
    if (id == 0) return Fail("object id 0", at);
    if (type == RecordType::ClassWithId) {
      std::int32_t metadataId = 0;
      if (!Int32(metadataId, "a class record")) return false;
      // The metadata id names an earlier object that carried its own layout. An object that
      // borrowed a layout is not entered in metaById_: if 5 defines it and 6 borrows it from 5, a
      // later record must name 5, not 6.
      const auto meta = metaById_.find(metadataId);
      if (meta == metaById_.end()) return Fail("class metadata " + Number(metadataId) + " is not defined", at);
      metaIndex = meta->second;
    } else {
      if (!ReadClassMeta(type == RecordType::ClassWithMembersAndTypes, at)) return false;
      // The new layout is the last one, because ReadClassMeta appends exactly one and reads no
      // nested values that could add more.
      metaIndex = metas_.size() - 1;
      // Entered before the member values are read, so that an instance nested inside this one can
      // already borrow its layout.
      if (!metaById_.emplace(id, metaIndex).second) return Fail("object " + Number(id) + " is defined twice", at);
    }

    ClassObject object{metaIndex, {}};
    const std::size_t members = metas_[metaIndex].memberTypes.size();
    object.values.reserve(members);  // at most kMaxClassMembers
    for (std::size_t i = 0; i < members; ++i) {
      const MemberType memberType = metas_[metaIndex].memberTypes[i];  // a copy: metas_ may grow below
      Slot slot;
      // A nested record is consumed whole in here, so the next member starts right behind it.
      // Values of a top-level object are at depth 1, those of an object inside it at depth 2, and
      // so on up to kMaxDepth.
      if (!Value(memberType, depth + 1, slot)) return false;
      object.values.push_back(slot);
    }
    // Happens after the members, so nested objects are registered before the one that holds them.
    // If both use the same id, the outer one is reported as the duplicate.
    return Register(id, std::move(object), at);
  }

  // ClassInfo, MemberTypeInfo and, for a class outside the system library, its library id.
  bool ReadClassMeta(bool withLibrary, std::size_t at) {
    ClassMeta meta;
    std::int32_t count = 0;
    if (!Text(meta.name, "a class name") || !Int32(count, "a class record")) return false;
    if (meta.name.empty()) return Fail("a class without a name", at);
    if (count < 0 || count > nrbf::kMaxClassMembers) {
      return Fail("member count " + Number(count) + " is outside 0.." + Number(nrbf::kMaxClassMembers), at);
    }
    // Unique names matter later: Pair relies on them so that two members with both flags set are
    // exactly one key and one value.
    std::unordered_set<std::string> seen;
    for (std::int32_t i = 0; i < count; ++i) {
      std::string name;
      if (!Text(name, "a member name")) return false;
      if (!seen.insert(name).second) return Fail("member \"" + name + "\" is named twice", at);
      meta.memberNames.push_back(std::move(name));
    }
    // The stream holds all names, then all type bytes, then all extra data, hence separate loops.
    // For a primitive and a class member the type bytes are 0 and 4, followed by the primitive's
    // type, then the class name and library id.
    std::vector<BinaryType> binaries(meta.memberNames.size());
    for (BinaryType& binary : binaries) {
      if (!BinaryTypeByte(binary)) return false;
    }
    for (BinaryType binary : binaries) {
      MemberType memberType;
      if (!TypeInfo(binary, memberType)) return false;
      meta.memberTypes.push_back(memberType);
    }
    if (withLibrary) {
      const std::size_t libraryAt = pos_;
      if (!Int32(meta.libraryId, "a class record")) return false;
      // Library refuses ids of 0 and below, so a class that passes here has a positive library id,
      // and 0 stays reserved for system classes.
      if (!libraries_.contains(meta.libraryId)) {
        return Fail("library " + Number(meta.libraryId) + " is not defined", libraryAt);
      }
    }
    metas_.push_back(std::move(meta));
    return true;
  }

  // Serves both top-level texts and texts written inline as a value; in the second case id goes
  // straight into the caller's slot.
  bool StringRecord(std::int32_t& id) {
    const std::size_t at = pos_ - 1;
    std::string text;
    if (!Int32(id, "a text record") || !Text(text, "a text")) return false;
    if (id <= 0) return Fail("text id " + Number(id) + " is not positive", at);
    return Register(id, std::move(text), at);
  }

  bool ArrayRecord() {
    const std::size_t at = pos_ - 1;
    std::int32_t id = 0;
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    std::int32_t length = 0;
    if (!Int32(id, "an array record") || !Byte(shape, "an array record") || !Int32(rank, "an array record")) {
      return false;
    }
    if (id <= 0) return Fail("array id " + Number(id) + " is not positive", at);
    if (shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) || rank != 1) {
      return Fail("only single-dimensional arrays without offsets are supported", at);
    }
    if (!Int32(length, "an array record")) return false;
    // Every item takes at least one byte, so a longer array cannot be complete.
    if (length < 0 || static_cast<std::uint64_t>(length) > Remaining()) {
      return Fail("array length " + Number(length) + " does not fit in the input", at);
    }
    BinaryType binary = BinaryType::Object;
    MemberType itemType;
    if (!BinaryTypeByte(binary) || !TypeInfo(binary, itemType)) return false;
    if (binary != BinaryType::Object && binary != BinaryType::SystemClass && binary != BinaryType::Class &&
        binary != BinaryType::String) {
      return Fail("arrays of member type " + Number(static_cast<int>(binary)) + " are not supported", at);
    }
    // Grows item by item instead of reserving length: the check above bounds the count by one byte
    // per item, but a Slot takes several times that in memory.
    ArrayObject array;
    for (std::int32_t i = 0; i < length; ++i) {
      Slot slot;
      // Items start at depth 1 because arrays are read only as top-level records; Value has no
      // case for an inline array.
      if (!Value(itemType, 1, slot)) return false;
      array.items.push_back(slot);
    }
    return Register(id, std::move(array), at);
  }

  // One member value or array item of the given type.
  bool Value(const MemberType& type, int depth, Slot& out) {
    // Checked for primitives as well, so an object at depth 8 can be read only if it has no
    // members. This bounds the recursion between Value and ClassRecord.
    if (depth > nrbf::kMaxDepth) return Fail("records are nested too deeply", pos_);
    // A member declared as primitive has no record byte: its value bytes follow directly. Under a
    // declared type of Object, a primitive comes with its own record and type byte instead.
    if (type.binary == BinaryType::Primitive) {
      out.kind = Slot::Kind::Primitive;
      return Primitive(type.primitive, out.primitive);
    }
    std::size_t at = pos_;
    std::uint8_t record = 0;
    if (!Byte(record, "a member value")) return false;
    // One library record may stand in front of an inline class that needs it. The position then
    // moves to the class record, so later errors point there.
    if (record == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
      if (!Library()) return false;
      at = pos_;
      if (!Byte(record, "a member value")) return false;
      if (!IsClassRecord(record) && !IsUntypedClassRecord(record)) {
        return Fail("a library record before a value that is not a class", at);
      }
    }
    // Tested ahead of the switch so that these records get their own explanation and not the
    // general "not expected" message.
    if (IsUntypedClassRecord(record)) return Fail(std::string(kUntypedClassRecord), at);

    // Object admits any inline value handled below, the other types only their own kind. The three
    // array types admit neither text nor instance, so only a null or a reference fits them.
    const bool anything = type.binary == BinaryType::Object;
    const bool text = anything || type.binary == BinaryType::String;
    const bool instance = anything || type.binary == BinaryType::SystemClass || type.binary == BinaryType::Class;
    switch (static_cast<RecordType>(record)) {
      case RecordType::ObjectNull:
        out.kind = Slot::Kind::Null;
        return true;
      // The target's kind is not compared with the declared type, since the target may not have
      // been read yet. Resolve and the methods it calls check it.
      case RecordType::MemberReference:
        out.kind = Slot::Kind::Object;
        if (!Int32(out.id, "a reference")) return false;
        if (out.id <= 0) return Fail("a reference to id " + Number(out.id) + ", which is not positive", at);
        return true;
      case RecordType::BinaryObjectString:
        // A break leaves the switch for the mismatch error below it, while a match returns from
        // its case.
        if (!text) break;
        out.kind = Slot::Kind::Object;
        return StringRecord(out.id);
      case RecordType::MemberPrimitiveTyped:
        if (!anything) break;
        out.kind = Slot::Kind::Primitive;
        // The order counts: the type byte is read first and then decides how many value bytes
        // follow.
        return PrimitiveType(out.primitive.type) && Primitive(out.primitive.type, out.primitive);
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        if (!instance) break;
        out.kind = Slot::Kind::Object;
        return ClassRecord(static_cast<RecordType>(record), depth, out.id);
      // Records that stand for a run of several nulls end here too, so each slot matches exactly
      // one value in the stream.
      default:
        return Fail("record type " + Number(record) + " is not expected as a value", at);
    }
    return Fail("record type " + Number(record) + " does not match the member's type " +
                    Number(static_cast<int>(type.binary)),
                at);
  }

  // Texts, instances and arrays share one id space. On a duplicate emplace leaves the first object
  // in place and the read fails.
  bool Register(std::int32_t id, std::variant<std::string, ClassObject, ArrayObject> value, std::size_t at) {
    if (!objects_.emplace(id, StreamObject{std::move(value), at}).second) {
      return Fail("object " + Number(id) + " is defined twice", at);
    }
    return true;
  }

  // ---- from records to the dictionary ------------------------------------

  // Marks an object as being read while it lives, so that a reference back
  // to it from inside is seen as a cycle.
  class Visit {
   public:
    // Must be destroyed in the reverse order of creation, as local variables are, because the
    // destructor removes whatever id is last.
    Visit(std::vector<std::int32_t>& path, std::int32_t id) : path_(path) { path_.push_back(id); }
    ~Visit() { path_.pop_back(); }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

   private:
    std::vector<std::int32_t>& path_;
  };

  // The object of that id, for one of its uses: an object may be used from
  // many places, but never from inside itself.
  StreamObject* Use(std::int32_t id, std::string_view what, std::size_t from) {
    const auto found = objects_.find(id);
    if (found == objects_.end()) {
      Fail(std::string(what) + " refers to object " + Number(id) + ", which is not defined", from);
      return nullptr;
    }
    // path_ holds only the objects around this use, so a second use elsewhere passes. If a
    // comparer's member refers to the root, the root is still on the path and the cycle is found.
    if (std::find(path_.begin(), path_.end(), id) != path_.end()) {
      Fail("a cycle: " + std::string(what) + " is object " + Number(id) + ", which contains it", from);
      return nullptr;
    }
    // Records the use for the leftover check in Resolve. The id does not go on path_ here: a
    // caller that goes on into the object creates a Visit for that.
    reached_.insert(id);
    return &found->second;
  }

  template <class T>
  T* UseAs(std::int32_t id, std::string_view what, std::size_t from) {
    StreamObject* object = Use(id, what, from);
    if (!object) return nullptr;
    T* typed = std::get_if<T>(&object->value);
    // Points at the object itself, since it exists but is of the wrong kind. An undefined object
    // has no offset, so Use reports the place given by the caller.
    if (!typed) Fail(std::string(what) + " (object " + Number(id) + ") has the wrong kind", object->offset);
    return typed;
  }

  bool Resolve(NrbfDictionary& out) {
    const ClassObject* root = UseAs<ClassObject>(rootId_, "the root", 0);
    if (!root) return false;
    // Stays alive until Resolve returns, so no comparer, pair or value can lead back to the
    // dictionary.
    const Visit inRoot(path_, rootId_);
    const std::size_t rootAt = objects_.at(rootId_).offset;
    const ClassMeta& meta = metas_[root->meta];
    if (meta.libraryId != 0 || !nrbf::IsTextToObjectGeneric(meta.name, "System.Collections.Generic.Dictionary`2")) {
      return Fail("the root is not a dictionary from texts to objects", rootAt);
    }

    bool version = false;
    bool comparer = false;
    bool hashSize = false;
    std::int32_t pairsId = 0;
    // Members are matched by name, so their order is free. Their names are already known to be
    // unique.
    for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
      const std::string& name = meta.memberNames[i];
      const MemberType& type = meta.memberTypes[i];
      const Slot& slot = root->values[i];
      // Only the declared type is checked; the numbers themselves are not carried into the result.
      if (name == nrbf::kVersionMember || name == nrbf::kHashSizeMember) {
        if (type.binary != BinaryType::Primitive || type.primitive != NrbfPrimitiveType::Int32) {
          return Fail("the dictionary's " + name + " is not a 32-bit integer", rootAt);
        }
        (name == nrbf::kVersionMember ? version : hashSize) = true;
      } else if (name == nrbf::kComparerMember) {
        if (!IsInstanceType(type) || slot.kind == Slot::Kind::Primitive) {
          return Fail("the dictionary's comparer is not a class", rootAt);
        }
        // A null comparer is accepted and still counts as present.
        if (slot.kind == Slot::Kind::Object && !Comparer(slot.id, 1, rootAt)) return false;
        comparer = true;
      } else if (name == nrbf::kPairsMember) {
        if (!IsInstanceType(type) || slot.kind == Slot::Kind::Primitive) {
          return Fail("the dictionary's pairs are not an array", rootAt);
        }
        // A null leaves pairsId at 0, which no object can have as its id. A null or absent pairs
        // member therefore reads as an empty dictionary, which is why the check below does not ask
        // for it.
        if (slot.kind == Slot::Kind::Object) pairsId = slot.id;
      } else {
        return Fail("the dictionary has an unknown member \"" + name + "\"", rootAt);
      }
    }
    if (!version || !comparer || !hashSize) return Fail("the dictionary lacks one of its members", rootAt);
    if (pairsId != 0 && !Pairs(pairsId, rootAt, out)) return false;

    // Has to come last, when all uses have been recorded. The map runs in id order, so the lowest
    // unused id is the one reported.
    for (const auto& [id, object] : objects_) {
      if (!reached_.contains(id)) return Fail("object " + Number(id) + " is not part of the dictionary", object.offset);
    }
    return true;
  }

  static bool IsInstanceType(const MemberType& type) {
    return type.binary == BinaryType::SystemClass || type.binary == BinaryType::Class ||
           type.binary == BinaryType::Object;
  }

  // The comparer, and what it wraps: system classes whose members are
  // primitives, nulls, texts or such classes again. Which one it is does not
  // matter here, so nothing of it is kept.
  bool Comparer(std::int32_t id, int depth, std::size_t from) {
    const ClassObject* object = UseAs<ClassObject>(id, "the comparer", from);
    if (!object) return false;
    const std::size_t at = objects_.at(id).offset;
    const ClassMeta& meta = metas_[object->meta];
    if (meta.libraryId != 0) return Fail("the comparer " + meta.name + " is not a system class", at);
    // The limit while reading records does not cover this recursion: comparers can all be
    // top-level records chained by references, each shallow in the stream. Depth is therefore
    // counted again along the references.
    if (depth > nrbf::kMaxDepth) return Fail("the comparer is nested too deeply", at);
    const Visit inComparer(path_, id);
    for (std::size_t i = 0; i < object->values.size(); ++i) {
      const Slot& slot = object->values[i];
      if (slot.kind != Slot::Kind::Object) continue;  // a primitive or a null
      const std::string what = "member \"" + meta.memberNames[i] + "\" of the comparer";
      const StreamObject* member = Use(slot.id, what, at);
      if (!member) return false;
      // A text has nothing further to check, and Use has already marked it as part of the
      // dictionary.
      if (std::holds_alternative<std::string>(member->value)) continue;
      if (std::holds_alternative<ArrayObject>(member->value)) return Fail(what + " is an array", member->offset);
      if (!Comparer(slot.id, depth + 1, at)) return false;
    }
    return true;
  }

  bool Pairs(std::int32_t id, std::size_t from, NrbfDictionary& out) {
    const ArrayObject* pairs = UseAs<ArrayObject>(id, "the pairs", from);
    if (!pairs) return false;
    const Visit inPairs(path_, id);
    std::unordered_set<std::string> keys;
    std::size_t held = 0;
    for (const Slot& item : pairs->items) {
      if (item.kind != Slot::Kind::Object) return Fail("a pair of the dictionary is not an object", from);
      NrbfEntry entry;
      if (!Pair(item.id, entry)) return false;
      const std::size_t at = objects_.at(item.id).offset;
      // Added after the pair has been copied, so at most one entry beyond the bound is ever in
      // memory. The bound is 4 * 1048576 = 4194304 bytes.
      held += NrbfHeldBytes(entry);
      if (held > nrbf::kMaxHeldBytes) {
        return Fail("the dictionary would hold more than " + Number(static_cast<std::int64_t>(nrbf::kMaxHeldBytes)) +
                        " bytes of texts and fields",
                    at);
      }
      // The set takes its own copy of the key, because the entry is moved into the result next.
      // Entries keep the order of the array.
      if (!keys.insert(entry.key).second) return Fail("key \"" + entry.key + "\" appears twice", at);
      out.push_back(std::move(entry));
    }
    return true;
  }

  bool Pair(std::int32_t id, NrbfEntry& out) {
    const ClassObject* pair = UseAs<ClassObject>(id, "a pair", 0);
    if (!pair) return false;
    const Visit inPair(path_, id);
    const std::size_t at = objects_.at(id).offset;
    const ClassMeta& meta = metas_[pair->meta];
    // Exactly two members are required here, which keeps the fixed loop below within the layout
    // and the values.
    if (meta.libraryId != 0 || !nrbf::IsTextToObjectGeneric(meta.name, "System.Collections.Generic.KeyValuePair`2") ||
        meta.memberNames.size() != 2) {
      return Fail("a pair is not a key-value pair of a text and an object", at);
    }
    bool haveKey = false;
    bool haveValue = false;
    for (std::size_t i = 0; i < 2; ++i) {
      const Slot& slot = pair->values[i];
      const BinaryType binary = meta.memberTypes[i].binary;
      // Key and value may come in either order. A member with another name or an unsuitable
      // declared type sets no flag, and the pair then fails after the loop.
      if (meta.memberNames[i] == nrbf::kKeyMember && (binary == BinaryType::String || binary == BinaryType::Object)) {
        if (slot.kind != Slot::Kind::Object) return Fail("a pair's key is not a text", at);
        const std::string* key = UseAs<std::string>(slot.id, "a key", at);
        if (!key) return false;
        // A copy, not a move: the same text may also serve as another key or value.
        out.key = *key;
        haveKey = true;
      } else if (meta.memberNames[i] == nrbf::kValueMember && binary == BinaryType::Object) {
        if (!PairValue(slot, at, out.value)) return false;
        haveValue = true;
      }
    }
    if (!haveKey || !haveValue) return Fail("a pair is not a key-value pair of a text and an object", at);
    return true;
  }

  bool PairValue(const Slot& slot, std::size_t at, NrbfValue& out) {
    switch (slot.kind) {
      case Slot::Kind::Null:
        out = NrbfNull{};
        return true;
      case Slot::Kind::Primitive:
        out = slot.primitive;
        return true;
      case Slot::Kind::Object:
        break;
    }
    // No Visit is made for a value, since a text holds no references and a record may have only
    // primitive fields. The path check in Use still catches a value that names its own pair.
    const StreamObject* object = Use(slot.id, "a value", at);
    if (!object) return false;
    if (const std::string* text = std::get_if<std::string>(&object->value)) {
      out = *text;
      return true;
    }
    const ClassObject* record = std::get_if<ClassObject>(&object->value);
    if (!record) return Fail("a value is an array", object->offset);
    const ClassMeta& meta = metas_[record->meta];
    // A record must come from a library the stream names, because its library name becomes part of
    // the value. The lookup below cannot miss: the id was checked when the layout was read.
    if (meta.libraryId == 0) return Fail("a value is a system class", object->offset);
    if (meta.memberNames.size() > nrbf::kMaxValueFields) {
      return Fail("a value record has more than " + Number(nrbf::kMaxValueFields) + " members", object->offset);
    }
    NrbfObject value{meta.name, libraries_.at(meta.libraryId), {}};
    for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
      if (meta.memberTypes[i].binary != BinaryType::Primitive) {
        return Fail("member \"" + meta.memberNames[i] + "\" of a value record is not a primitive", object->offset);
      }
      // Needs no test of the slot's kind: for a member declared as primitive, Value always fills
      // in a primitive.
      value.fields.push_back({meta.memberNames[i], record->values[i].primitive});
    }
    out = std::move(value);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  // The next unread byte. Only the first pass uses it; Resolve works from the tables alone.
  std::size_t pos_ = 0;
  std::string error_;
  std::size_t errorAt_ = 0;

  std::int32_t rootId_ = 0;
  std::map<std::int32_t, std::string> libraries_;
  // Grows during the first pass only, so the second may hold references into it.
  std::vector<ClassMeta> metas_;
  std::unordered_map<std::int32_t, std::size_t> metaById_;
  std::map<std::int32_t, StreamObject> objects_;
  // Ids used at least once, compared with objects_ at the end of Resolve.
  std::unordered_set<std::int32_t> reached_;
  std::vector<std::int32_t> path_;  // the objects being read, outermost first
};

}  // namespace

NrbfReadResult NrbfReader::ReadDictionary(std::span<const std::uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace platform
