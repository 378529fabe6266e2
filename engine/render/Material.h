#pragma once
// Material: a shader and the values of its properties. Reads fall back to
// the shader's defaults for properties never set; values set for names the
// shader does not declare are kept (a later shader may read them) but
// HasProperty answers for the shader. Materials are engine objects: game
// code owns the ones it makes (renderers only refer to shared materials,
// and own the instances they copy for themselves).

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

class RenderTexture;

class Material : public Object {
 public:
  // An unknown shader name is logged and gives "Unlit/Color" in magenta, so
  // the mistake shows on screen.
  explicit Material(std::string_view shaderName);
  explicit Material(const Shader* shader);
  // A copy with the same shader, queue and values, named like the source.
  explicit Material(const Material& source);

  const Shader* shader() const { return shader_; }
  // Keeps every value set so far; a null shader is refused with an error.
  void SetShader(const Shader* shader);

  // The shader's queue unless one was set; -1 goes back to the shader's.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  void SetRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }
  bool isTransparent() const { return renderQueue() >= RenderQueue::kTransparentQueueStart; }

  void SetFloat(std::string_view name, float value) { values_.Set(name, ShaderPropertyValue::Float(value)); }
  void SetInt(std::string_view name, int value) { values_.Set(name, ShaderPropertyValue::Int(value)); }
  void SetColor(std::string_view name, Color value) { values_.Set(name, ShaderPropertyValue::ColorValue(value)); }
  void SetVector(std::string_view name, Vector4 value) { values_.Set(name, ShaderPropertyValue::Vector(value)); }
  void SetTexture(std::string_view name, Texture2D* value) { values_.Set(name, ShaderPropertyValue::Texture(value)); }
  void SetTexture(std::string_view name, RenderTexture* value);

  float GetFloat(std::string_view name) const { return ReadFloat(FindValue(name)); }
  int GetInt(std::string_view name) const { return ReadInt(FindValue(name)); }
  Color GetColor(std::string_view name) const { return Color(ReadVector(FindValue(name))); }
  Vector4 GetVector(std::string_view name) const { return ReadVector(FindValue(name)); }
  Texture2D* GetTexture(std::string_view name) const { return ReadTexture(FindValue(name)); }

  bool HasProperty(std::string_view name) const { return shader_->HasProperty(name); }

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture2D* value) { SetTexture("_MainTex", value); }

  // Copies every value of other (the shader and queue stay).
  void CopyPropertiesFromMaterial(const Material& other);

  // The value set here, else the shader's default, else null.
  const ShaderPropertyValue* FindValue(std::string_view name) const;
  const PropertyTable& values() const { return values_; }

 private:
  const Shader* shader_;
  int renderQueue_ = -1;
  PropertyTable values_;
};

}  // namespace engine
