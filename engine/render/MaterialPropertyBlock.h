#pragma once
// MaterialPropertyBlock: per-renderer overrides of material properties, so
// objects sharing one material can each show their own texture or colour
// without a material copy. A renderer keeps a copy of the block it is given;
// change a block and set it again to take effect.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

class RenderTexture;

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value) { table_.Set(name, ShaderPropertyValue::Float(value)); }
  void SetInt(std::string_view name, int value) { table_.Set(name, ShaderPropertyValue::Int(value)); }
  void SetColor(std::string_view name, Color value) { table_.Set(name, ShaderPropertyValue::ColorValue(value)); }
  void SetVector(std::string_view name, Vector4 value) { table_.Set(name, ShaderPropertyValue::Vector(value)); }
  void SetTexture(std::string_view name, Texture2D* value) { table_.Set(name, ShaderPropertyValue::Texture(value)); }
  // Shows what the render texture's camera drew.
  void SetTexture(std::string_view name, RenderTexture* value);

  float GetFloat(std::string_view name) const { return ReadFloat(table_.Find(name)); }
  int GetInt(std::string_view name) const { return ReadInt(table_.Find(name)); }
  Color GetColor(std::string_view name) const { return Color(ReadVector(table_.Find(name))); }
  Vector4 GetVector(std::string_view name) const { return ReadVector(table_.Find(name)); }
  Texture2D* GetTexture(std::string_view name) const { return ReadTexture(table_.Find(name)); }

  bool HasProperty(std::string_view name) const { return table_.Has(name); }
  bool isEmpty() const { return table_.empty(); }
  void Clear() { table_.Clear(); }

  const PropertyTable& properties() const { return table_; }

 private:
  PropertyTable table_;
};

}  // namespace engine
