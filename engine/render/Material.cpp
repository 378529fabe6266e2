/*
 * Keeps a material's shader pointer non-null and layers the material's own values over that
 * shader's defaults. The constructors replace a missing shader with a magenta fallback and
 * SetShader refuses null, so FindValue and the header's inline accessors dereference shader_
 * unchecked.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Relies on the shader list not being empty.
const Shader* FallbackShader() { return &Shader::All().front(); }

}  // namespace

Material::Material(std::string_view shaderName) : Object(std::string(shaderName)), shader_(Shader::Find(shaderName)) {
  if (!shader_) {
    shader_ = FallbackShader();
    SetColor("_Color", Color::magenta);
  }
}

Material::Material(const Shader* shader) : Object(shader ? shader->name() : std::string()), shader_(shader) {
  if (!shader_) {
    Debug::LogError("Material: no shader given");
    shader_ = FallbackShader();
    SetColor("_Color", Color::magenta);
  }
}

Material::Material(const Material& source)
    : Object(source.name()), shader_(source.shader_), renderQueue_(source.renderQueue_), values_(source.values_) {}

void Material::SetShader(const Shader* shader) {
  if (!shader) {
    Debug::LogError("Material::SetShader: no shader given for '" + name() + "'", this);
    return;
  }
  shader_ = shader;
}

void Material::SetTexture(std::string_view name, RenderTexture* value) {
  SetTexture(name, value ? value->colorTexture() : nullptr);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // This merges: values set here under names that other lacks stay, and names both have take
  // other's value.
  for (const PropertyTable::Entry& e : other.values_.entries()) values_.Set(e.name, e.value);
}

const ShaderPropertyValue* Material::FindValue(std::string_view name) const {
  if (const ShaderPropertyValue* own = values_.Find(name)) return own;
  if (const ShaderPropertyInfo* info = shader_->FindProperty(name)) return &info->defaultValue;
  return nullptr;
}

}  // namespace engine
