/*
 * Turns nodes of a parsed JSON document into checked C++ values. A reader descends through Member
 * and Element, each giving a new reader with a longer path, and ReadValue, ReadSigned and
 * ReadUnsigned check the kind of a node before converting it. A mismatch ends in Fail, which
 * throws, so the lines after a check can rely on it. The ReadAsset overloads for the math types
 * are built from the same calls.
 */
#include "engine/resources/JsonReader.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The words carry their article so that they fit after "got ". All number kinds read alike, since
// the callers that print this only tell numbers from other kinds.
std::string_view KindOf(const Json& node) {
  switch (node.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: break;
  }
  return "nothing";
}

template <class N>
std::string NumberText(N value) {
  // Large enough for the longest results, 20 characters for a 64-bit integer and 24 for a double
  // such as -2.2250738585072014e-308, so the error code is not looked at. std::to_chars writes no
  // terminator, hence the length comes from result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string RangeText(const std::string& value, const std::string& min, const std::string& max) {
  return value + " is out of range [" + min + ", " + max + "]";
}

// 2^63 and 2^64 are exact doubles; every double below them converts safely.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

}  // namespace

JsonReader::JsonReader(const nlohmann::json& node, const std::string& file, std::string path)
    : node_(&node), file_(&file), path_(std::move(path)) {}

void JsonReader::Fail(std::string_view what) const {
  // The top node has an empty path, so its message has no field part: "a.json: expected an object,
  // got null".
  if (path_.empty()) throw AssetError(*file_ + ": " + std::string(what));
  throw AssetError(*file_ + ": field '" + path_ + "': " + std::string(what));
}

void JsonReader::FailUnknownName(std::string_view name, const std::vector<std::string_view>& choices) const {
  std::string list;
  for (std::string_view choice : choices) {
    if (!list.empty()) list += ", ";
    list += choice;
  }
  Fail("unknown name '" + std::string(name) + "' (expected one of " + list + ")");
}

void JsonReader::ExpectObject() const {
  if (!node_->is_object()) Fail("expected an object, got " + std::string(KindOf(*node_)));
}

bool JsonReader::Has(std::string_view name) const {
  // Needed because find on a node that is not an object gives end(): an array would otherwise look
  // like an object without the field.
  ExpectObject();
  return node_->find(name) != node_->end();
}

JsonReader JsonReader::Member(std::string_view name) const {
  ExpectObject();
  // Below the top a dot joins the names: "tools[2]" and "radius" give "tools[2].radius".
  std::string childPath = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  auto found = node_->find(name);
  // Failing through a reader with the child's path makes the message name the absent field, not
  // its parent. The node passed along is only a filler, as Fail does not look at it.
  if (found == node_->end()) JsonReader(*node_, *file_, std::move(childPath)).Fail("missing required field");
  return JsonReader(*found, *file_, std::move(childPath));
}

// Copies of the keys, in the sorted order in which nlohmann::json keeps an object; {} gives an
// empty list.
std::vector<std::string> JsonReader::MemberNames() const {
  ExpectObject();
  std::vector<std::string> names;
  for (const auto& item : node_->items()) names.push_back(item.key());
  return names;
}

std::size_t JsonReader::ArraySize() const {
  if (!node_->is_array()) Fail("expected an array, got " + std::string(KindOf(*node_)));
  return node_->size();
}

JsonReader JsonReader::Element(std::size_t index) const {
  // ArraySize also refuses a node that is not an array. The bound matters because the const
  // operator[] below does no checking of its own.
  if (index >= ArraySize()) Fail("no element " + NumberText(index));
  return JsonReader((*node_)[index], *file_, path_ + "[" + NumberText(index) + "]");
}

void JsonReader::ReadValue(bool& value) const {
  if (!node_->is_boolean()) Fail("expected a boolean, got " + std::string(KindOf(*node_)));
  value = node_->get<bool>();
}

// Integer nodes are accepted too: 3 reads as 3.0, and integers beyond 2^53 may be rounded.
void JsonReader::ReadValue(double& value) const {
  if (!node_->is_number()) Fail("expected a number, got " + std::string(KindOf(*node_)));
  value = node_->get<double>();
}

void JsonReader::ReadValue(float& value) const {
  double wide = 0;
  ReadValue(wide);
  // Tested while still a double, because converting a value outside float's range is undefined.
  // 1e39 fails here, while 1e-50 passes and becomes 0.
  if (std::abs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
    Fail(NumberText(wide) + " is out of range for a float");
  }
  value = static_cast<float>(wide);
}

void JsonReader::ReadValue(std::string& value) const {
  if (!node_->is_string()) Fail("expected a string, got " + std::string(KindOf(*node_)));
  value = node_->get<std::string>();
}

void JsonReader::ReadValue(Texture2D*& value) const {
  if (node_->is_null()) {
    value = nullptr;
    return;
  }
  if (!node_->is_string()) Fail("expected a texture name, got " + std::string(KindOf(*node_)));
  std::string error;
  // A nested load: its error text is thrown on with this field's path in front, and the outer load
  // reports it. The texture stays owned by the cache of Resources.
  value = Resources::LoadQuiet<Texture2D>(node_->get<std::string>(), error);
  if (!value) Fail(error);
}

std::int64_t JsonReader::ReadSigned(std::int64_t min, std::int64_t max) const {
  const std::string range[] = {NumberText(min), NumberText(max)};
  // Must come before the is_number_integer test, which is true for unsigned nodes as well. The
  // parser stores 5 as unsigned and -5 as signed.
  if (node_->is_number_unsigned()) {
    const auto v = node_->get<std::uint64_t>();
    // Only max is compared, which is enough while min is not above 0 and max is not negative, as
    // with the type limits Read passes. For an 8-bit target 200 fails against 127.
    if (v > static_cast<std::uint64_t>(max)) Fail(RangeText(NumberText(v), range[0], range[1]));
    return static_cast<std::int64_t>(v);
  }
  std::int64_t v = 0;
  if (node_->is_number_integer()) {
    v = node_->get<std::int64_t>();
  } else if (node_->is_number_float()) {
    const double d = node_->get<double>();
    // Whole numbers written as floats are accepted: 3.0 gives 3 and 1e3 gives 1000, but 2.5 fails.
    if (d != std::trunc(d)) Fail("expected an integer, got " + NumberText(d));
    // The bounds differ because -2^63 fits std::int64_t and 2^63 does not. This has to precede the
    // cast, which is undefined outside that range.
    if (d < -kTwo63 || d >= kTwo63) Fail(RangeText(NumberText(d), range[0], range[1]));
    v = static_cast<std::int64_t>(d);
  } else {
    Fail("expected an integer, got " + std::string(KindOf(*node_)));
  }
  if (v < min || v > max) Fail(RangeText(NumberText(v), range[0], range[1]));
  return v;
}

std::uint64_t JsonReader::ReadUnsigned(std::uint64_t max) const {
  const std::string range[] = {"0", NumberText(max)};
  std::uint64_t v = 0;
  if (node_->is_number_unsigned()) {
    v = node_->get<std::uint64_t>();
  } else if (node_->is_number_integer()) {
    // A signed JSON integer reaches here only when it is negative.
    Fail(RangeText(NumberText(node_->get<std::int64_t>()), range[0], range[1]));
  } else if (node_->is_number_float()) {
    const double d = node_->get<double>();
    if (d != std::trunc(d)) Fail("expected an integer, got " + NumberText(d));
    // As in ReadSigned, the test guards the cast; the narrower limit of the target type is checked
    // at the end.
    if (d < 0 || d >= kTwo64) Fail(RangeText(NumberText(d), range[0], range[1]));
    v = static_cast<std::uint64_t>(d);
  } else {
    Fail("expected an integer, got " + std::string(KindOf(*node_)));
  }
  // With max 255, 255 passes and 256 fails.
  if (v > max) Fail(RangeText(NumberText(v), range[0], range[1]));
  return v;
}

// Components are required and read in turn, so {"x": 1} sets out.x and then fails on the path
// ending in y.
void ReadAsset(JsonReader& in, Vector2& out) {
  in.Field("x", out.x);
  in.Field("y", out.y);
}

void ReadAsset(JsonReader& in, Vector3& out) {
  in.Field("x", out.x);
  in.Field("y", out.y);
  in.Field("z", out.z);
}

void ReadAsset(JsonReader& in, Vector4& out) {
  in.Field("x", out.x);
  in.Field("y", out.y);
  in.Field("z", out.z);
  in.Field("w", out.w);
}

void ReadAsset(JsonReader& in, Vector2Int& out) {
  in.Field("x", out.x);
  in.Field("y", out.y);
}

void ReadAsset(JsonReader& in, Vector3Int& out) {
  in.Field("x", out.x);
  in.Field("y", out.y);
  in.Field("z", out.z);
}

// Alpha is required like the other components, and no range such as 0 to 1 is imposed here.
void ReadAsset(JsonReader& in, Color& out) {
  in.Field("r", out.r);
  in.Field("g", out.g);
  in.Field("b", out.b);
  in.Field("a", out.a);
}

}  // namespace engine
