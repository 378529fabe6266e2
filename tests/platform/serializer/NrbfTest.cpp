/*
 * Tests the reader and writer of the binary format that stores a dictionary from texts to values.
 * Round trips join the two; hand-built streams then pin down the writer's bytes, show layouts the
 * reader must also take, and show damaged input it must refuse. Most streams come from a builder
 * that appends records in call order, so the order of the calls is the order of the bytes. The
 * helpers Read and Write fail the test on an error and pass on the result, and the refusal tests
 * look for a part of the error text.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/serializer/NrbfReader.h"
#include "platform/serializer/NrbfWriter.h"
#include "tests/platform/serializer/NrbfStreamBuilder.h"

namespace {

using platform::NrbfDictionary;
using platform::NrbfNull;
using platform::NrbfObject;
using platform::NrbfPrimitive;
using platform::NrbfReader;
using platform::NrbfValue;
using platform::NrbfWriter;
using testsupport::NrbfStreamBuilder;
using BT = NrbfStreamBuilder::BinaryType;
using RT = NrbfStreamBuilder::RecordType;

// Numbers for primitive types as they stand in the stream, one byte each. The builder takes plain
// numbers, so a test can also state a type that the reader does not support.
constexpr std::uint8_t kBoolean = 1;
constexpr std::uint8_t kInt32 = 8;
constexpr std::uint8_t kInt64 = 9;
constexpr std::uint8_t kDouble = 6;
constexpr const char* kLibrary = "Woodpiece.Framework, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Gives a record its two fields in the order key, masked. The order is part of the class metadata,
// so a record with the fields swapped does not share metadata with this one.
NrbfObject Masked(const std::string& name, NrbfPrimitive key, NrbfPrimitive masked) {
  return {name, kLibrary, {{"key", key}, {"masked", masked}}};
}

// The five progress values, with masked doubles whose bits are a signalling
// NaN, a quiet negative NaN and an infinity.
NrbfDictionary ProgressKeys() {
  // The doubles are given as bits because a NaN never equals itself as a double, while its bits
  // can be compared after a round trip. The integers include the smallest and largest 64-bit
  // values.
  return {
      {"__gold__", Masked("SecuredDouble", NrbfPrimitive::Int64(0x5DEECE66DLL),
                          NrbfPrimitive::DoubleBits(0x7FF0000000000001ULL))},
      {"__diamond__",
       Masked("SecuredDouble", NrbfPrimitive::Int64(-1), NrbfPrimitive::DoubleBits(0xFFF8000000000000ULL))},
      {"__xp__", Masked("SecuredDouble", NrbfPrimitive::Int64(0), NrbfPrimitive::DoubleBits(0x7FF0000000000000ULL))},
      {"__level__", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))},
      {"__taps__", Masked("SecuredLong", NrbfPrimitive::Int64(std::numeric_limits<std::int64_t>::min()),
                          NrbfPrimitive::Int64(std::numeric_limits<std::int64_t>::max()))},
  };
}

// Uses EXPECT because an ASSERT cannot return from a function with a result. After a failure the
// dictionary is empty, so a caller comparing it with a filled one fails as well.
NrbfDictionary Read(const std::vector<std::uint8_t>& bytes) {
  const platform::NrbfReadResult result = NrbfReader::ReadDictionary(bytes);
  EXPECT_TRUE(result.ok()) << result.error << " at byte " << result.offset;
  return result.dictionary;
}

std::vector<std::uint8_t> Write(const NrbfDictionary& dictionary) {
  const platform::NrbfWriteResult result = NrbfWriter::WriteDictionary(dictionary);
  EXPECT_TRUE(result.ok()) << result.error;
  return result.bytes;
}

// ---- round trips --------------------------------------------------------

struct RoundTripCase {
  const char* name;
  NrbfDictionary dictionary;
};

class NrbfRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The dictionary is a sequence of pairs, so the comparison covers their order as well as their
// content.
TEST_P(NrbfRoundTrip, ReadsBackWhatItWrote) {
  const NrbfDictionary& written = GetParam().dictionary;
  EXPECT_EQ(Read(Write(written)), written);
}

// PlainValues holds edge cases of the encoding: a negative zero, which only its bits tell from
// zero, an empty key, characters of two, three and four UTF-8 bytes, and a text of 300 bytes. That
// length needs two bytes, AC 02, since one byte carries seven bits.
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, NrbfRoundTrip,
    testing::Values(
        RoundTripCase{"Empty", {}},
        RoundTripCase{"ProgressKeys", ProgressKeys()},
        RoundTripCase{"PlainValues",
                      {{"null", NrbfNull{}},
                       {"yes", NrbfPrimitive::Bool(true)},
                       {"no", NrbfPrimitive::Bool(false)},
                       {"int", NrbfPrimitive::Int32(std::numeric_limits<std::int32_t>::min())},
                       {"long", NrbfPrimitive::Int64(-2)},
                       {"float", NrbfPrimitive::SingleBits(0x7FC00001u)},
                       {"double", NrbfPrimitive::DoubleBits(0x8000000000000000ULL)},
                       {"", std::string("empty key")},
                       {"text", std::string("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xE6\x97\xA5 \xF0\x9F\x8C\xB2")},
                       {"long text", std::string(300, 'w')}}},
        // Same class in two libraries, and the same class with its fields in
        // another order: each needs metadata of its own.
        RoundTripCase{"SharedAndSeparateMetadata",
                      {{"a", Masked("SecuredInt", NrbfPrimitive::Int32(1), NrbfPrimitive::Int32(2))},
                       {"b", NrbfObject{"SecuredInt", "Other, Version=2.0.0.0", {{"key", NrbfPrimitive::Int32(3)},
                                                                                 {"masked", NrbfPrimitive::Int32(4)}}}},
                       {"c", NrbfObject{"SecuredInt", kLibrary, {{"masked", NrbfPrimitive::Int32(5)},
                                                                 {"key", NrbfPrimitive::Int32(6)}}}},
                       {"d", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(8))},
                       {"e", NrbfObject{"Empty", kLibrary, {}}}}},
        // Written once and referred to: a text that is a key and a value,
        // a text under two keys, equal records (and one differing in a bit).
        RoundTripCase{"RepeatedTextsAndRecords",
                      {{"oak", std::string("oak")},
                       {"a", std::string("birch")},
                       {"b", std::string("birch")},
                       {"birch", std::string("a")},
                       {"c", Masked("SecuredInt", NrbfPrimitive::Int32(1), NrbfPrimitive::Int32(2))},
                       {"d", Masked("SecuredInt", NrbfPrimitive::Int32(1), NrbfPrimitive::Int32(2))},
                       {"e", Masked("SecuredInt", NrbfPrimitive::Int32(1), NrbfPrimitive::Int32(3))}}}),
    [](const auto& test) { return std::string(test.param.name); });

// The writer lays the dictionary out as the format's runtime does; this
// stream is spelled out record by record from the format's description.
TEST(NrbfWriter, LaysOutTheDictionaryAsTheRuntimeDoes) {
  const NrbfDictionary dictionary{
      {"__level__", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))},
      {"__gold__", Masked("SecuredDouble", NrbfPrimitive::Int64(-5), NrbfPrimitive::DoubleBits(0x4059000000000000))},
      {"__taps__", Masked("SecuredInt", NrbfPrimitive::Int32(1), NrbfPrimitive::Int32(0))},
      {"n", NrbfPrimitive::Int32(5)}};

  NrbfStreamBuilder expected;
  // The version equals the number of pairs, 4 here and 5 in the next test, and the hash size is 5
  // in both. The root is object 1, the comparer 2 and the array 3, so the pairs start at 4.
  expected.Header(1).Dictionary(4, 5).Comparer(2).PairArray(3, 4);
  // All ids come from one counter, and pair records carry theirs negated: pair -4, key 5, value 6,
  // then pair -7. The value gets its id when it is referred to, although its record is written
  // only after the array.
  expected.FirstPair(-4).String(5, "__level__").Reference(6);
  expected.ClassWithId(-7, -4).String(8, "__gold__").Reference(9);
  expected.ClassWithId(-10, -4).String(11, "__taps__").Reference(12);
  // A plain integer stands in place and takes no id, so the library is next with 15 after key 14.
  expected.ClassWithId(-13, -4).String(14, "n").Typed(kInt32, 5, 4);
  expected.Library(15, kLibrary);
  // The value records follow in the order in which they were referred to: 6, 9, 12. Library 15 has
  // to come before the first record that names it.
  expected.Class(6, "SecuredInt", {{"key", BT::Primitive, kInt32}, {"masked", BT::Primitive, kInt32}}, 15)
      .Int32(7)
      .Int32(12);
  // The raw values are the two's complement bits of -5 and the bits of the double 100.0, eight
  // bytes each with the lowest byte first.
  expected.Class(9, "SecuredDouble", {{"key", BT::Primitive, kInt64}, {"masked", BT::Primitive, kDouble}}, 15)
      .Raw(static_cast<std::uint64_t>(-5), 8)
      .Raw(0x4059000000000000, 8);
  // Same class, library, field names and types as object 6, so only the id of that metadata and
  // the two values are written.
  expected.ClassWithId(12, 6).Int32(1).Int32(0);
  expected.End();

  EXPECT_EQ(Write(dictionary), expected.bytes);
}

// A text equal to one written before, and a record equal to one written
// before, are references to it.
TEST(NrbfWriter, WritesEachTextAndEachRecordOnce) {
  const NrbfDictionary dictionary{
      {"a", std::string("oak")},
      {"oak", NrbfNull{}},
      {"b", std::string("oak")},
      {"c", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))},
      {"d", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))}};

  NrbfStreamBuilder expected;
  expected.Header(1).Dictionary(5, 5).Comparer(2).PairArray(3, 5);
  // "oak" is first written as a value and gets id 6. It then serves as the key of the second pair
  // and as the value of the third, since keys and values share one table of texts.
  expected.FirstPair(-4).String(5, "a").String(6, "oak");
  // Neither the reference nor the null takes an id, so the next pair is -8 directly after -7.
  expected.ClassWithId(-7, -4).Reference(6).Null();
  expected.ClassWithId(-8, -4).String(9, "b").Reference(6);
  expected.ClassWithId(-10, -4).String(11, "c").Reference(12);
  // The value of "d" equals that of "c", so it refers to 12 as well. One record is written after
  // the library for both.
  expected.ClassWithId(-13, -4).String(14, "d").Reference(12);
  expected.Library(15, kLibrary);
  expected.Class(12, "SecuredInt", {{"key", BT::Primitive, kInt32}, {"masked", BT::Primitive, kInt32}}, 15)
      .Int32(7)
      .Int32(12);
  expected.End();

  EXPECT_EQ(Write(dictionary), expected.bytes);
}

TEST(NrbfWriter, WritesAnEmptyDictionaryWithoutPairs) {
  // An empty dictionary has no KeyValuePairs member at all, and its hash size is 0. The class is
  // spelled out here because the builder's Dictionary always declares four members.
  NrbfStreamBuilder expected;
  expected.Header(1)
      .Class(1, platform::nrbf::DictionaryClassName(),
             {{"Version", BT::Primitive, kInt32},
              {"Comparer", BT::SystemClass, 0, platform::nrbf::ComparerClassName()},
              {"HashSize", BT::Primitive, kInt32}})
      .Int32(0)
      .Reference(2)
      .Int32(0)
      .Comparer(2)
      .End();
  EXPECT_EQ(Write({}), expected.bytes);
}

// ---- layouts the writer never produces -----------------------------------

// A valid stream of one SecuredInt under "__level__", to be bent by each case.
NrbfStreamBuilder& OnePairUpToValue(NrbfStreamBuilder& b) {
  // Stops exactly where the value of the only pair is due, so the caller must add one value or
  // reference. Ids 1, 2, 3, -4 and 5 are taken; the callers use 6 for the value and 7 for its
  // library.
  return b.Header(1).Dictionary().Comparer(2).PairArray(3, 1).FirstPair(-4).String(5, "__level__");
}
// Writes the library and the record that Reference(6) points to. The last two integers are the
// fields key 7 and masked 12; that the library id is also 7 has no meaning.
NrbfStreamBuilder& LevelRecord(NrbfStreamBuilder& b, std::int32_t id = 6) {
  return b.Library(7, kLibrary)
      .Class(id, "SecuredInt", {{"key", BT::Primitive, kInt32}, {"masked", BT::Primitive, kInt32}}, 7)
      .Int32(7)
      .Int32(12);
}
std::vector<std::uint8_t> ValidOnePair() {
  NrbfStreamBuilder b;
  OnePairUpToValue(b).Reference(6);
  LevelRecord(b).End();
  return b.bytes;
}


struct LayoutCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  NrbfDictionary expected;
};

class NrbfReaderLayouts : public testing::TestWithParam<LayoutCase> {};

// Read checks that there is no error, and the comparison checks the content, so a layout fails
// either way.
TEST_P(NrbfReaderLayouts, ReadsTheDictionary) { EXPECT_EQ(Read(GetParam().bytes), GetParam().expected); }

std::vector<std::uint8_t> MembersInAnotherOrderWithForwardReferences() {
  NrbfStreamBuilder b;
  b.Header(1).Class(1, platform::nrbf::DictionaryClassName(),
                    {{"KeyValuePairs", BT::SystemClass, 0, platform::nrbf::PairArrayClassName()},
                     {"HashSize", BT::Primitive, kInt32},
                     {"Comparer", BT::SystemClass, 0, platform::nrbf::ComparerClassName()},
                     {"Version", BT::Primitive, kInt32}});
  // The values must follow the member order declared just above: pairs, hash size, comparer,
  // version. The reader has to match them by name, not by position.
  b.Reference(3).Int32(7).Reference(2).Int32(1);
  // The value record comes before the array that refers to it.
  b.Library(9, kLibrary)
      .Class(6, "SecuredInt", {{"masked", BT::Primitive, kInt32}, {"key", BT::Primitive, kInt32}}, 9)
      .Int32(12)
      .Int32(7);
  // Object 6 is already defined here, while the root referred to 3 and 2 before their records
  // came. One stream thus covers references in both directions.
  b.PairArray(3, 1).FirstPair(-4).String(5, "__level__").Reference(6);
  b.Comparer(2).End();
  return b.bytes;
}

std::vector<std::uint8_t> ValueInPlaceAfterItsLibrary() {
  NrbfStreamBuilder b;
  b.Header(1).Dictionary().Comparer(2).PairArray(3, 2);
  // This pair has the positive id 4, where the writer would use a negative one. The reader takes
  // both signs for a record's own id.
  b.FirstPair(4).String(5, "__taps__");
  // The library record stands between the key and the value it is needed for. It is not a value
  // itself, so the reader must step over it and still expect one.
  b.Library(6, kLibrary)
      .Class(7, "SecuredLong", {{"key", BT::Primitive, kInt64}, {"masked", BT::Primitive, kInt64}}, 6)
      .Raw(1, 8)
      .Raw(2, 8);
  // Shares the metadata of pair 4, so key and value come without names. Key 10 is "word" and value
  // 9 is "text value", both defined after the array and in the opposite order.
  b.ClassWithId(8, 4).Reference(10).Reference(9);  // key and value defined later
  b.String(9, "text value").String(10, "word").End();
  return b.bytes;
}

// The comparer member is declared but holds null, and the KeyValuePairs member is missing. Both
// are allowed and give an empty dictionary.
std::vector<std::uint8_t> NullComparerAndNoPairs() {
  NrbfStreamBuilder b;
  b.Header(1)
      .Class(1, platform::nrbf::DictionaryClassName(),
             {{"Version", BT::Primitive, kInt32},
              {"Comparer", BT::SystemClass, 0, platform::nrbf::ComparerClassName()},
              {"HashSize", BT::Primitive, kInt32}})
      .Int32(0)
      .Null()
      .Int32(0)
      .End();
  return b.bytes;
}

std::vector<std::uint8_t> OtherLibraryVersions() {
  // The assembly part of the generic arguments differs from what the writer produces, so the
  // reader cannot compare whole class names.
  const std::string args = "[[System.String, core, Version=9.9],[System.Object, core, Version=9.9]]";
  NrbfStreamBuilder b;
  b.Header(1)
      .Class(1, "System.Collections.Generic.Dictionary`2" + args,
             {{"Version", BT::Primitive, kInt32},
              {"Comparer", BT::Object},
              {"HashSize", BT::Primitive, kInt32},
              {"KeyValuePairs", BT::Object}})
      .Int32(0)
      .Reference(2)
      .Int32(0)
      .Reference(3);
  b.Class(2, "System.Collections.Generic.SomeComparer", {});
  // Written by hand because PairArray always declares the pair class as element type, and this
  // array holds plain objects.
  b.Record(RT::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(1).Byte(static_cast<std::uint8_t>(BT::Object));
  // The pair declares value before key, so the 42 in the next line is the value and "k" the key,
  // which still has to come out as k = 42.
  b.Class(-4, "System.Collections.Generic.KeyValuePair`2" + args,
          {{"value", BT::Object}, {"key", BT::Object}});
  b.Typed(kInt64, 42, 8).String(5, "k").End();
  return b.bytes;
}

// ---- objects used from several places, before or after their records ----

std::vector<std::uint8_t> OneTextUnderTwoKeys() {
  NrbfStreamBuilder b;
  b.Header(1).Dictionary().Comparer(2).PairArray(3, 2);
  b.FirstPair(-4).String(5, "a").String(6, "oak");
  // The second pair takes object 6, the text written in place by the first, so two keys lead to
  // one object.
  b.ClassWithId(-7, -4).String(8, "b").Reference(6);
  return b.End().bytes;
}

// Each pair's value is the other pair's key: one defined later, one earlier.
std::vector<std::uint8_t> KeysUsedAsValues() {
  NrbfStreamBuilder b;
  b.Header(1).Dictionary().Comparer(2).PairArray(3, 2);
  // Object 8 is the key of the next pair and is not known yet. The value can be settled only once
  // the later records have been read.
  b.FirstPair(-4).String(5, "wood").Reference(8);
  b.ClassWithId(-7, -4).String(8, "name").Reference(5);
  return b.End().bytes;
}

// One boxed record under two keys, its record after both references.
std::vector<std::uint8_t> OneRecordUnderTwoKeys() {
  NrbfStreamBuilder b;
  b.Header(1).Dictionary().Comparer(2).PairArray(3, 2);
  b.FirstPair(-4).String(5, "__level__").Reference(6);
  b.ClassWithId(-8, -4).String(9, "__best__").Reference(6);
  return LevelRecord(b).End().bytes;
}

// ---- comparers other than the default one --------------------------------

// The dictionary of one SecuredInt, with the comparer records `comparer` writes as object 2.
template <class WriteComparer>
std::vector<std::uint8_t> WithComparer(const std::string& comparerClass, WriteComparer comparer) {
  // The class name goes into the member type of the dictionary. The callback must then write
  // object 2, since the dictionary's comparer member refers to that id.
  NrbfStreamBuilder b;
  b.Header(1).Dictionary(0, 3, comparerClass);
  comparer(b);
  b.PairArray(3, 1).FirstPair(-4).String(5, "__level__").Reference(6);
  return LevelRecord(b).End().bytes;
}

// The flag is one byte, 0 or 1. The same dictionary is expected for both, so the comparer is
// checked but does not change what is read.
std::vector<std::uint8_t> OrdinalComparer(bool ignoreCase) {
  return WithComparer("System.OrdinalComparer", [ignoreCase](NrbfStreamBuilder& b) {
    b.Class(2, "System.OrdinalComparer", {{"_ignoreCase", BT::Primitive, kBoolean}}).Byte(ignoreCase ? 1 : 0);
  });
}

std::vector<std::uint8_t> NonRandomizedComparer() {
  const std::string name = "System.Collections.Generic.NonRandomizedStringEqualityComparer";
  return WithComparer(name, [&name](NrbfStreamBuilder& b) { b.Class(2, name, {}); });
}

// A comparer that wraps an ordinal one, whose record comes after the pairs.
std::vector<std::uint8_t> WrappedOrdinalComparer() {
  const std::string name = "System.Collections.Generic.NonRandomizedStringEqualityComparer+OrdinalComparer";
  // The comparer refers to object 20, which does not exist yet. WithComparer has closed the stream
  // by then, so the one-byte end record is taken off, object 20 is added and the stream is closed
  // again.
  std::vector<std::uint8_t> bytes = WithComparer(name, [&name](NrbfStreamBuilder& b) {
    b.Class(2, name, {{"_underlyingComparer", BT::SystemClass, 0, "System.OrdinalComparer"}}).Reference(20);
  });
  bytes.pop_back();  // the end record
  NrbfStreamBuilder b;
  b.bytes = std::move(bytes);
  b.Class(20, "System.OrdinalComparer", {{"_ignoreCase", BT::Primitive, kBoolean}}).Byte(0);
  return b.End().bytes;
}

// A culture's comparer: its members hold a class with a text in place.
std::vector<std::uint8_t> CultureComparer() {
  return WithComparer("System.CultureAwareComparer", [](NrbfStreamBuilder& b) {
    b.Class(2, "System.CultureAwareComparer",
            {{"_compareInfo", BT::SystemClass, 0, "System.Globalization.CompareInfo"},
             {"_ignoreCase", BT::Primitive, kBoolean}});
    // Object 30 stands where the value of _compareInfo is due, inside the record of object 2, and
    // holds a text in place in turn.
    b.Class(30, "System.Globalization.CompareInfo",
            {{"win32LCID", BT::Primitive, kInt32}, {"culture", BT::Primitive, kInt32}, {"m_name", BT::String}})
        .Int32(127)
        .Int32(127)
        .String(31, "");
    // Belongs to object 2, not to object 30: it is the _ignoreCase value, due once the nested
    // record is complete. Placed earlier it would be read as part of the nested record.
    b.Byte(0);
  });
}

NrbfDictionary OneLevel() {
  return {{"__level__", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))}};
}

// The fields of the first case are expected as masked, then key, because the reader keeps the
// order of the stream. One record under two keys comes out as two equal values.
INSTANTIATE_TEST_SUITE_P(
    Streams, NrbfReaderLayouts,
    testing::Values(
        LayoutCase{"MembersInAnotherOrderWithForwardReferences",
                   MembersInAnotherOrderWithForwardReferences(),
                   {{"__level__", NrbfObject{"SecuredInt",
                                             kLibrary,
                                             {{"masked", NrbfPrimitive::Int32(12)}, {"key", NrbfPrimitive::Int32(7)}}}}}},
        LayoutCase{"ValueInPlaceAfterItsLibrary",
                   ValueInPlaceAfterItsLibrary(),
                   {{"__taps__", Masked("SecuredLong", NrbfPrimitive::Int64(1), NrbfPrimitive::Int64(2))},
                    {"word", std::string("text value")}}},
        LayoutCase{"NullComparerAndNoPairs", NullComparerAndNoPairs(), {}},
        LayoutCase{"OtherLibraryVersions", OtherLibraryVersions(), {{"k", NrbfPrimitive::Int64(42)}}},
        LayoutCase{"OneTextUnderTwoKeys",
                   OneTextUnderTwoKeys(),
                   {{"a", std::string("oak")}, {"b", std::string("oak")}}},
        LayoutCase{"KeysUsedAsValues",
                   KeysUsedAsValues(),
                   {{"wood", std::string("name")}, {"name", std::string("wood")}}},
        LayoutCase{"OneRecordUnderTwoKeys",
                   OneRecordUnderTwoKeys(),
                   {{"__level__", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))},
                    {"__best__", Masked("SecuredInt", NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(12))}}},
        LayoutCase{"OrdinalComparer", OrdinalComparer(false), OneLevel()},
        LayoutCase{"OrdinalIgnoringCaseComparer", OrdinalComparer(true), OneLevel()},
        LayoutCase{"NonRandomizedComparer", NonRandomizedComparer(), OneLevel()},
        LayoutCase{"WrappedOrdinalComparer", WrappedOrdinalComparer(), OneLevel()},
        LayoutCase{"CultureComparer", CultureComparer(), OneLevel()}),
    [](const auto& test) { return std::string(test.param.name); });

// What was shared when read stays shared when written again: one long text
// under fifty keys does not come back fifty times.
TEST(NrbfReader, SharedObjectsStaySharedWhenWrittenAgain) {
  NrbfStreamBuilder b;
  b.Header(1).Dictionary().Comparer(2).PairArray(3, 50);
  b.FirstPair(-4).String(5, "k0").String(6, std::string(2000, 'w'));
  // The ids are spread so that none repeats: i = 1 gives pair -12 and key 13, i = 49 gives pair
  // -108 and key 109. All of these values refer to text 6.
  for (std::int32_t i = 1; i < 50; ++i) b.ClassWithId(-10 - 2 * i, -4).String(11 + 2 * i, 'k' + std::to_string(i)).Reference(6);
  b.End();
  const NrbfDictionary read = Read(b.bytes);
  ASSERT_EQ(read.size(), 50u);
  EXPECT_EQ(read[49].value, NrbfValue(std::string(2000, 'w')));
  // Fifty separate copies of the text would need 100000 bytes, far more than the stream that holds
  // it once, so the size shows whether the sharing was kept.
  EXPECT_LE(Write(read).size(), b.bytes.size());
}

// ---- damaged and hostile streams ------------------------------------------

struct DamageCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* error;  // a part of the message
};

class NrbfReaderDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(NrbfReaderDamage, IsAnErrorNamingTheFault) {
  const platform::NrbfReadResult result = NrbfReader::ReadDictionary(GetParam().bytes);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
  // The offset may equal the size when the stream ends too early, but it never points past it. The
  // dictionary must be empty, so a caller cannot mistake the part read before the fault for a
  // result.
  EXPECT_LE(result.offset, GetParam().bytes.size());
  EXPECT_TRUE(result.dictionary.empty());
}

std::vector<DamageCase> DamageCases() {
  std::vector<DamageCase> cases;
  // Gives each case a fresh builder and takes over its bytes. The error comes before the callback
  // here, while DamageCase stores it last.
  const auto add = [&cases](const char* name, const char* error, auto build) {
    NrbfStreamBuilder b;
    build(b);
    cases.push_back({name, std::move(b.bytes), error});
  };
  add("Empty", "ends inside the header", [](NrbfStreamBuilder&) {});
  add("NoHeader", "does not start with a header", [](NrbfStreamBuilder& b) { b.End(); });
  add("Version2", "format version 2.0", [](NrbfStreamBuilder& b) { b.Header(1, 2, 0).End(); });
  add("RootNotPositive", "root id 0", [](NrbfStreamBuilder& b) { b.Header(0).End(); });
  add("NoEndRecord", "no end record", [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).Reference(6);
    LevelRecord(b);
  });
  add("BytesAfterTheEnd", "bytes after the end record", [](NrbfStreamBuilder& b) {
    // Starts from a stream that is valid as it stands, so the single added byte is the only
    // possible fault.
    b.bytes = ValidOnePair();
    b.Byte(0);
  });
  // No record has the type 99. Type 21 in the next case exists in the format, but has no place in
  // a stored dictionary.
  add("UnknownRecord", "record type 99 is not expected here", [](NrbfStreamBuilder& b) { b.Header(1).Byte(99); });
  add("MethodCallRecord", "record type 21 is not expected here", [](NrbfStreamBuilder& b) { b.Header(1).Byte(21); });
  // Class records without member types, wherever they stand.
  constexpr const char* kUntyped =
      "class records without member types (SystemClassWithMembers, ClassWithMembers) are not supported";
  // These cases cover both kinds of untyped record, with and without a library, once at the top
  // level and once as a pair's value. The same message is expected in each place.
  add("UntypedClassRecord", kUntyped,
      [](NrbfStreamBuilder& b) { b.Header(1).Library(1, kLibrary).UntypedClass(1, "X", {}, 1).End(); });
  add("UntypedSystemClassRecord", kUntyped,
      [](NrbfStreamBuilder& b) { b.Header(1).UntypedClass(1, "System.Version", {"_Major"}).Int32(1).End(); });
  add("UntypedClassAsAValue", kUntyped, [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).Library(7, kLibrary).UntypedClass(6, "SecuredInt", {"key", "masked"}, 7).End();
  });
  add("UntypedSystemClassAsAValue", kUntyped,
      [](NrbfStreamBuilder& b) { OnePairUpToValue(b).UntypedClass(6, "System.Version", {"_Major"}).End(); });
  add("TextPastTheEnd", "runs past the end", [](NrbfStreamBuilder& b) {
    // The length byte announces 127 bytes, but only one follows.
    b.Header(1).Record(RT::BinaryObjectString).Int32(1).Byte(0x7F).Byte('a');
  });
  add("LengthOver31Bits", "longer than 31 bits", [](NrbfStreamBuilder& b) {
    // A length carries seven bits per byte. The first four bytes fill 28 bits, and the 8 in the
    // fifth adds 2^31, just beyond what 31 bits can hold.
    b.Header(1).Record(RT::BinaryObjectString).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x08);
  });
  add("KeyNotUtf8", "not valid UTF-8", [](NrbfStreamBuilder& b) {
    // C0 AF is an overlong form of the slash. A decoder that only followed the bit pattern would
    // accept it, but it is not valid UTF-8.
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 1).FirstPair(-4).String(5, "\xC0\xAF").Null().End();
  });
  add("HugeMemberCount", "member count 1000000", [](NrbfStreamBuilder& b) {
    // Nothing follows the count, and the error must still name the count itself. It is judged
    // before any member is read.
    b.Header(1).Record(RT::SystemClassWithMembersAndTypes).Int32(1).Text("X").Int32(1000000);
  });
  add("NegativeMemberCount", "member count -1", [](NrbfStreamBuilder& b) {
    b.Header(1).Record(RT::SystemClassWithMembersAndTypes).Int32(1).Text("X").Int32(-1);
  });
  add("HugeArray", "array length 2147483647", [](NrbfStreamBuilder& b) {
    // The bytes after the id are the array kind, 0 for single, the number of dimensions, the
    // length and the element type. The length is the largest 32-bit value, while the stream ends
    // right after.
    b.Header(1).Record(RT::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(0x7FFFFFFF).Byte(2).End();
  });
  add("NegativeArray", "array length -5", [](NrbfStreamBuilder& b) {
    b.Header(1).Record(RT::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(-5).Byte(2).End();
  });
  add("RectangularArray", "single-dimensional", [](NrbfStreamBuilder& b) {
    // Kind 2 with two dimensions, each of length 1. The shape is refused although the array would
    // hold only one element.
    b.Header(1).Record(RT::BinaryArray).Int32(3).Byte(2).Int32(2).Int32(1).Int32(1).Byte(2).End();
  });
  add("UndefinedReference", "refers to object 99, which is not defined", [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).Reference(99).End();
  });
  // The pair does have the id -4, but a reference may name positive ids only. This is why the
  // cycle through a pair further down uses a pair with the id 4.
  add("NonPositiveReference", "not positive", [](NrbfStreamBuilder& b) { OnePairUpToValue(b).Reference(-4).End(); });
  // Cycles: an object reached again from inside itself.
  add("PairsHoldTheirOwnArray", "a cycle", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 1).Reference(3).End();
  });
  add("ValueIsItsOwnPair", "a cycle", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 1).FirstPair(4).String(5, "a").Reference(4).End();
  });
  add("ValueIsTheDictionary", "a cycle", [](NrbfStreamBuilder& b) { OnePairUpToValue(b).Reference(1).End(); });
  add("ComparerWrapsItself", "a cycle", [](NrbfStreamBuilder& b) {
    // The dictionary is otherwise empty, so the fault must be found by following the comparer
    // alone. In the next case the way back leads over a second object, from 2 to 8 to 2.
    b.Header(1).Dictionary().Class(2, "System.Wrapper", {{"inner", BT::Object}}).Reference(2);
    b.PairArray(3, 0).End();
  });
  add("ComparersWrapEachOther", "a cycle", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Class(2, "System.Wrapper", {{"inner", BT::Object}}).Reference(8);
    b.Class(8, "System.Wrapper2", {{"inner", BT::Object}}).Reference(2);
    b.PairArray(3, 0).End();
  });
  // Comparers the dictionary cannot have.
  add("ComparerOfAnotherLibrary", "the comparer MyComparer is not a system class", [](NrbfStreamBuilder& b) {
    // A class written with a library id is not a system class, and the comparer has to be one.
    b.Header(1).Dictionary().Library(7, kLibrary).Class(2, "MyComparer", {}, 7).PairArray(3, 0).End();
  });
  add("ComparerIsAText", "the comparer (object 2) has the wrong kind", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().String(2, "Ordinal").PairArray(3, 0).End();
  });
  add("ComparerHoldsAnArray", "member \"buckets\" of the comparer is an array", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Class(2, "System.Table", {{"buckets", BT::Object}}).Reference(9);
    b.Record(RT::BinaryArray).Int32(9).Byte(0).Int32(1).Int32(0).Byte(static_cast<std::uint8_t>(BT::Object));
    b.PairArray(3, 0).End();
  });
  add("ComparerNestedTooDeeply", "the comparer is nested too deeply", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().PairArray(3, 0);
    // Builds a chain of twelve wrappers, 2 to 103 and so on up to 113, which refers to the plain
    // comparer 114. They are linked by references and not nested in place, so this meets the limit
    // on the comparer and not the one on nested records.
    for (std::int32_t id = 2; id < 14; ++id) {
      b.Class(id == 2 ? 2 : 100 + id, "System.Wrapper" + std::to_string(id), {{"inner", BT::Object}});
      b.Reference(100 + id + 1);
    }
    b.Class(114, "System.Comparer", {}).End();
  });
  // One long text under many keys would hold more than a storage may.
  add("SharedTextHoldingTooMuch", "would hold more than", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 16);
    // The stream has about 300 KB, but sixteen values of 300000 bytes make 4.8 million once each
    // key has its text. The limit counts what the result would hold, not the size of the input.
    b.FirstPair(-4).String(5, "k0").String(6, std::string(300000, 'w'));
    for (std::int32_t i = 1; i < 16; ++i) {
      b.ClassWithId(-10 - 2 * i, -4).String(11 + 2 * i, 'k' + std::to_string(i)).Reference(6);
    }
    b.End();
  });
  add("RepeatedKey", "key \"a\" appears twice", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 2);
    // The keys are separate objects, 5 and 9, with equal text, so the repetition has to be found
    // by comparing texts and not ids.
    b.FirstPair(-4).String(5, "a").Null().ClassWithId(-8, -4).String(9, "a").Null().End();
  });
  add("RepeatedId", "object 5 is defined twice", [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).String(5, "again").End();
  });
  add("UnusedObject", "object 50 is not part of the dictionary", [](NrbfStreamBuilder& b) {
    // The stray text is well formed and comes before the end record. It is an error because
    // nothing refers to it.
    OnePairUpToValue(b).Null().String(50, "stray").End();
  });
  add("UnknownDictionaryMember", "unknown member \"Extra\"", [](NrbfStreamBuilder& b) {
    // The four values match the four declared members, so the stream can be read through and only
    // the name Extra is at fault.
    b.Header(1)
        .Class(1, platform::nrbf::DictionaryClassName(),
               {{"Version", BT::Primitive, kInt32},
                {"Comparer", BT::Object},
                {"HashSize", BT::Primitive, kInt32},
                {"Extra", BT::Primitive, kInt32}})
        .Int32(0)
        .Null()
        .Int32(0)
        .Int32(0)
        .End();
  });
  add("MissingDictionaryMember", "lacks one of its members", [](NrbfStreamBuilder& b) {
    b.Header(1).Class(1, platform::nrbf::DictionaryClassName(), {{"Version", BT::Primitive, kInt32}}).Int32(0).End();
  });
  add("RootIsText", "the root (object 1) has the wrong kind",
      [](NrbfStreamBuilder& b) { b.Header(1).String(1, "x").End(); });
  add("RootIsAnotherClass", "not a dictionary from texts to objects", [](NrbfStreamBuilder& b) {
    b.Header(1).Class(1, "System.Collections.Generic.List`1[[System.String, mscorlib]]", {}).End();
  });
  add("ValueWithTextMember", "is not a primitive", [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).Reference(6);
    // The member holds a text where a stored record may have primitives only. The text stands in
    // place, so the record itself is complete.
    b.Library(7, kLibrary).Class(6, "SecuredInt", {{"key", BT::String}}, 7).String(8, "7").End();
  });
  add("ValueIsSystemClass", "a value is a system class", [](NrbfStreamBuilder& b) {
    // Written without a library and therefore a system class, which is accepted as a comparer but
    // not as a value.
    OnePairUpToValue(b).Reference(6).Class(6, "System.Version", {}).End();
  });
  add("ValueIsArray", "a value is an array", [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).Reference(6);
    b.Record(RT::BinaryArray).Int32(6).Byte(0).Int32(1).Int32(0).Byte(2).End();
  });
  // The arguments are the type Boolean, the value 2 and a width of one byte. A Boolean byte may be
  // 0 or 1 only.
  add("BooleanTwo", "a Boolean holds 2", [](NrbfStreamBuilder& b) { OnePairUpToValue(b).Typed(1, 2, 1).End(); });
  add("DecimalValue", "primitive type 5 is not supported", [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).Typed(5, 0, 1).End();
  });
  add("NullRunInArray", "record type 13 is not expected as a value", [](NrbfStreamBuilder& b) {
    // One record stands for two nulls and would fill both slots of the array. The reader expects
    // one record per slot and refuses it.
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 2).Record(RT::ObjectNullMultiple256).Byte(2).End();
  });
  add("NullPair", "a pair of the dictionary is not an object", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 1).Null().End();
  });
  add("NullKey", "a pair's key is not a text", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 1).FirstPair(-4).Null().Null().End();
  });
  add("UndefinedMetadata", "class metadata 77 is not defined", [](NrbfStreamBuilder& b) {
    b.Header(1).Dictionary().Comparer(2).PairArray(3, 1).ClassWithId(-4, 77).End();
  });
  add("UndefinedLibrary", "library 9 is not defined", [](NrbfStreamBuilder& b) {
    OnePairUpToValue(b).Reference(6).Class(6, "SecuredInt", {}, 9).End();
  });
  add("MemberTypeOutOfRange", "member type 8 does not exist", [](NrbfStreamBuilder& b) {
    // Member types run from 0 to 7, so 8 is the first number without a meaning.
    b.Header(1).Record(RT::SystemClassWithMembersAndTypes).Int32(1).Text("X").Int32(1).Text("m").Byte(8);
  });
  add("TextInClassSlot", "does not match the member's type", [](NrbfStreamBuilder& b) {
    b.Header(1).Class(1, "X", {{"m", BT::SystemClass, 0, "Y"}}).String(2, "t").End();
  });
  add("TwoLibrariesInARow", "two library records in a row", [](NrbfStreamBuilder& b) {
    b.Header(1).Library(1, "a").Library(2, "b");
  });
  add("NestedTooDeeply", "nested too deeply", [](NrbfStreamBuilder& b) {
    b.Header(1);
    // Each record opens in place inside the single member of the one before, so twelve are open at
    // once before the null arrives. The limit keeps the stream from deciding how deep the reader
    // goes.
    for (int depth = 0; depth < 12; ++depth) b.Class(100 + depth, "Box", {{"inner", BT::Object}});
    b.Null().End();
  });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Streams, NrbfReaderDamage, testing::ValuesIn(DamageCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(NrbfReader, ReportsWhereTheFaultIs) {
  NrbfStreamBuilder b;
  b.Header(1);
  // Taken before the bad byte is added: the reported offset must be the start of the faulty
  // record, not the position after its type byte.
  const std::size_t at = b.bytes.size();
  b.Byte(99);
  EXPECT_EQ(NrbfReader::ReadDictionary(b.bytes).offset, at);
}

TEST(NrbfReader, RefusesInputLargerThanAStorageFile) {
  std::vector<std::uint8_t> bytes = Write(ProgressKeys());
  // The padding would also be an error as bytes after the end record. Expecting the size message
  // instead shows that the size is checked before the content.
  bytes.resize(platform::nrbf::kMaxInputBytes + 1);
  const platform::NrbfReadResult result = NrbfReader::ReadDictionary(bytes);
  EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
}

// Every cut of a valid stream is an error; every byte bent to a few values
// either reads (and then writes and reads back the same) or is an error.
// Under the sanitizers this also shows that nothing reads out of bounds.
TEST(NrbfReader, SurvivesEveryTruncationAndEveryBentByte) {
  const std::vector<std::uint8_t> valid = Write(ProgressKeys());
  // Stops one short of the full length, because the uncut stream is valid. Length 0 is the empty
  // input.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    const std::vector<std::uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(NrbfReader::ReadDictionary(cut).ok()) << "cut at " << length;
  }
  int accepted = 0;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    for (std::uint8_t value : {0x00, 0x01, 0x07, 0x7F, 0x80, 0xFF}) {
      std::vector<std::uint8_t> bent = valid;
      // The byte already has this value, so the stream would be unchanged and would count as
      // accepted without testing anything.
      if (bent[i] == value) continue;
      bent[i] = value;
      const platform::NrbfReadResult result = NrbfReader::ReadDictionary(bent);
      if (!result.ok()) continue;
      ++accepted;
      // Whatever the reader accepts must also satisfy the writer's own checks; otherwise a file
      // could be loaded but not saved again.
      EXPECT_EQ(Read(Write(result.dictionary)), result.dictionary) << "byte " << i << " set to " << int(value);
    }
  }
  // Bent value bits read as other values: the check above is not vacuous.
  EXPECT_GT(accepted, 0);
}

// ---- what the writer refuses ------------------------------------------------

struct RefusalCase {
  const char* name;
  NrbfDictionary dictionary;
  const char* error;
};

class NrbfWriterRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(NrbfWriterRefusals, NamesTheReason) {
  const platform::NrbfWriteResult result = NrbfWriter::WriteDictionary(GetParam().dictionary);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
  // A refusal must leave no bytes behind, so a caller cannot store half a stream.
  EXPECT_TRUE(result.bytes.empty());
}

// Some cases also fix the order of the checks. The seventeen fields of TooManyFields are all
// alike, yet the message is about their number and not about a repeated name. Bit 40 of
// Int32WithHighBits lies outside the 32 bits that would be written, so it would be lost silently
// if it were let through.
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, NrbfWriterRefusals,
    testing::Values(
        RefusalCase{"RepeatedKey", {{"a", NrbfNull{}}, {"a", NrbfNull{}}}, "appears twice"},
        RefusalCase{"BooleanTwo", {{"a", NrbfPrimitive{platform::NrbfPrimitiveType::Boolean, 2}}}, "Boolean"},
        RefusalCase{"Int32WithHighBits", {{"a", NrbfPrimitive{platform::NrbfPrimitiveType::Int32, 1ULL << 40}}},
                    "beyond its width"},
        RefusalCase{"KeyNotUtf8", {{"\xFF", NrbfNull{}}}, "not valid UTF-8"},
        RefusalCase{"NoClassName", {{"a", NrbfObject{"", kLibrary, {}}}}, "without a class name"},
        RefusalCase{"NoLibraryName", {{"a", NrbfObject{"C", "", {}}}}, "without a library name"},
        RefusalCase{"RepeatedField",
                    {{"a", NrbfObject{"C", kLibrary, {{"f", NrbfPrimitive::Int32(1)}, {"f", NrbfPrimitive::Int32(2)}}}}},
                    "repeats field f"},
        RefusalCase{"TooManyFields",
                    {{"a", NrbfObject{"C", kLibrary, std::vector<platform::NrbfField>(17)}}},
                    "more than 16 fields"},
        RefusalCase{"HoldsMoreThanTheReaderTakes",
                    [] {
                      // Five values of 900000 bytes hold 4.5 million in all. The texts are equal
                      // and would be written once, so the stream would be small; the writer must
                      // count as the reader does, or it would write a file that cannot be read
                      // back.
                      NrbfDictionary dictionary;
                      for (const char* key : {"a", "b", "c", "d", "e"}) {
                        dictionary.push_back({key, std::string(900000, 'x')});
                      }
                      return dictionary;
                    }(),
                    "holds more than"},
        RefusalCase{"LargerThanAStorageFile",
                    {{"a", std::string(platform::nrbf::kMaxInputBytes, 'x')}},
                    "a storage file may have"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
