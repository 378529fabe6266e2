#pragma once
// The text form of float vectors kept in preference entries and bindings:
// components joined by "|", each in its shortest round-trip text ("R"), in
// the C locale. Reading splits at "|": fewer parts than components gives
// the zero vector, a part that does not read as a float leaves its
// component 0, and parts after the last component are ignored.

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Extensions {

std::string ToSerializeString(const engine::Vector2& v);
std::string ToSerializeString(const engine::Vector3& v);
std::string ToSerializeString(const engine::Vector4& v);

engine::Vector2 ToVector2(std::string_view text);
engine::Vector3 ToVector3(std::string_view text);
engine::Vector4 ToVector4(std::string_view text);

// One component as written above: blanks around it are allowed, a leading
// "+" too; false when the text is not exactly one float.
bool TryParseFloat(std::string_view text, float& value);

}  // namespace Extensions
