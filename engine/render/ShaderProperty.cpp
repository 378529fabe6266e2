/*
 * Makes typed shader values, keeps them by name and reads them back with a fallback. Each maker
 * sets a type tag and the field that goes with it; the Read functions test the type first, so null
 * or a value of another kind gives zero or a null texture. A result of Find can therefore go
 * straight into them.
 */
#include "engine/render/ShaderProperty.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

ShaderPropertyValue ShaderPropertyValue::Float(float value) {
  ShaderPropertyValue v;
  v.type = ShaderPropertyType::Float;
  v.number = value;
  return v;
}

ShaderPropertyValue ShaderPropertyValue::Int(int value) {
  ShaderPropertyValue v;
  v.type = ShaderPropertyType::Int;
  // Floats hold whole numbers exactly up to 16777216; 16777217 would come back as 16777216.
  v.number = static_cast<float>(value);
  return v;
}

ShaderPropertyValue ShaderPropertyValue::ColorValue(Color value) {
  ShaderPropertyValue v;
  v.type = ShaderPropertyType::Color;
  v.vector = value;
  return v;
}

ShaderPropertyValue ShaderPropertyValue::Vector(Vector4 value) {
  ShaderPropertyValue v;
  v.type = ShaderPropertyType::Vector;
  v.vector = value;
  return v;
}

ShaderPropertyValue ShaderPropertyValue::Texture(Texture2D* value) {
  ShaderPropertyValue v;
  v.type = ShaderPropertyType::Texture;
  v.texture = value;
  return v;
}

void PropertyTable::Set(std::string_view name, ShaderPropertyValue value) {
  for (Entry& e : entries_) {
    if (e.name == name) {
      // Replacing in place keeps one entry per name; the new value may be of another type.
      e.value = std::move(value);
      return;
    }
  }
  entries_.push_back({std::string(name), std::move(value)});
}

// The pointer leads into the table's own entry, so do not keep it past a Remove.
const ShaderPropertyValue* PropertyTable::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e.value;
  return nullptr;
}

bool PropertyTable::Remove(std::string_view name) {
  return std::erase_if(entries_, [name](const Entry& e) { return e.name == name; }) > 0;
}

float ReadFloat(const ShaderPropertyValue* value) {
  return value && value->IsNumber() ? value->number : 0.0f;
}

int ReadInt(const ShaderPropertyValue* value) {
  // Rounds instead of cutting off: a stored 2.7 reads as 3.
  return value && value->IsNumber() ? Mathf::RoundToInt(value->number) : 0;
}

Vector4 ReadVector(const ShaderPropertyValue* value) {
  return value && value->IsVector() ? value->vector : Vector4();
}

Texture2D* ReadTexture(const ShaderPropertyValue* value) {
  return value && value->type == ShaderPropertyType::Texture ? value->texture.get() : nullptr;
}

}  // namespace engine
