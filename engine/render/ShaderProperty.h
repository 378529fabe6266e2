#pragma once
// Named shader property values: what materials and property blocks hold and
// what a renderer hands to a shader's uniforms of the same name.
//
// Floats and ints read as each other (an int read as a float and back);
// colours and vectors read as each other. A read of a different kind, or of
// a name that is not there, gives the kind's default (0, a zero vector, null).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class ShaderPropertyType : std::uint8_t { Float, Int, Color, Vector, Texture };

// The texture a texture property shows while nothing is assigned.
enum class DefaultTexture : std::uint8_t { White, Black, Clear };

struct ShaderPropertyValue {
  ShaderPropertyType type = ShaderPropertyType::Float;
  float number = 0;  // Float and Int (an int is kept exactly up to 2^24)
  Vector4 vector;    // Color (r, g, b, a) and Vector
  Ref<Texture2D> texture;

  static ShaderPropertyValue Float(float value);
  static ShaderPropertyValue Int(int value);
  static ShaderPropertyValue ColorValue(Color value);
  static ShaderPropertyValue Vector(Vector4 value);
  static ShaderPropertyValue Texture(Texture2D* value);

  bool IsNumber() const { return type == ShaderPropertyType::Float || type == ShaderPropertyType::Int; }
  bool IsVector() const { return type == ShaderPropertyType::Color || type == ShaderPropertyType::Vector; }
};

// A small table of named values, in insertion order; setting a name again
// replaces its value (and may change its kind).
class PropertyTable {
 public:
  void Set(std::string_view name, ShaderPropertyValue value);
  const ShaderPropertyValue* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  bool Remove(std::string_view name);
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  struct Entry {
    std::string name;
    ShaderPropertyValue value;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Typed reads with the conversions described above.
float ReadFloat(const ShaderPropertyValue* value);
int ReadInt(const ShaderPropertyValue* value);
Vector4 ReadVector(const ShaderPropertyValue* value);
Texture2D* ReadTexture(const ShaderPropertyValue* value);

}  // namespace engine
