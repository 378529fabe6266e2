#include "engine/render/Shader.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {

ShaderPropertyInfo ColorProperty(std::string name, Color value) {
  return {std::move(name), ShaderPropertyType::Color, ShaderPropertyValue::ColorValue(value), DefaultTexture::White};
}

ShaderPropertyInfo FloatProperty(std::string name, float value) {
  return {std::move(name), ShaderPropertyType::Float, ShaderPropertyValue::Float(value), DefaultTexture::White};
}

ShaderPropertyInfo TextureProperty(std::string name, DefaultTexture texture) {
  return {std::move(name), ShaderPropertyType::Texture, ShaderPropertyValue::Texture(nullptr), texture};
}

std::vector<Shader> BuildTable() {
  const std::vector<std::string> meshVertex = {"mesh.vert"};
  std::vector<Shader> table;
  table.emplace_back("Unlit/Color", meshVertex, std::vector<std::string>{"unlit_color.frag"}, RenderQueue::Geometry,
                     CullMode::Back, false, std::vector<ShaderPropertyInfo>{ColorProperty("_Color", Color::white)});
  table.emplace_back("Unlit/Texture", meshVertex, std::vector<std::string>{"unlit_texture.frag"},
                     RenderQueue::Geometry, CullMode::Back, false,
                     std::vector<ShaderPropertyInfo>{TextureProperty("_MainTex", DefaultTexture::White),
                                                     ColorProperty("_Color", Color::white)});
  table.emplace_back("Sprites/Default", meshVertex, std::vector<std::string>{"sprite.frag"},
                     RenderQueue::Transparent, CullMode::Off, false,
                     std::vector<ShaderPropertyInfo>{TextureProperty("_MainTex", DefaultTexture::White),
                                                     ColorProperty("_Color", Color::white)});
  table.emplace_back("Standard/Lit", meshVertex, std::vector<std::string>{"lighting.glsl", "lit.frag"},
                     RenderQueue::Geometry, CullMode::Back, true,
                     std::vector<ShaderPropertyInfo>{ColorProperty("_Color", Color::white),
                                                     TextureProperty("_MainTex", DefaultTexture::White),
                                                     FloatProperty("_Smoothness", 0.3f)});
  table.emplace_back("Woodpiece/Wood", meshVertex, std::vector<std::string>{"lighting.glsl", "wood.frag"},
                     RenderQueue::Geometry, CullMode::Back, true,
                     std::vector<ShaderPropertyInfo>{TextureProperty("_MainTex", DefaultTexture::White),
                                                     FloatProperty("_IsInvert", 0.0f),
                                                     TextureProperty("_PaintTex", DefaultTexture::Clear),
                                                     TextureProperty("_GlossyTex", DefaultTexture::Clear),
                                                     TextureProperty("_OverlayTex", DefaultTexture::Clear),
                                                     ColorProperty("_Color", Color::white)},
                     "_IsInvert");
  table.emplace_back("Woodpiece/Decal", meshVertex, std::vector<std::string>{"decal.frag"},
                     RenderQueue::Transparent, CullMode::Off, false,
                     std::vector<ShaderPropertyInfo>{TextureProperty("_PaintTex", DefaultTexture::Clear),
                                                     TextureProperty("_Mask", DefaultTexture::White),
                                                     FloatProperty("_PaintUseMask", 0.0f),
                                                     ColorProperty("_Color", Color(0.93f, 0.95f, 1.0f, 0.45f))});
  return table;
}

const std::vector<Shader>& Table() {
  static const std::vector<Shader> table = BuildTable();
  return table;
}

}  // namespace

Shader::Shader(std::string name, std::vector<std::string> vertexSources, std::vector<std::string> fragmentSources,
               int renderQueue, CullMode cull, bool lit, std::vector<ShaderPropertyInfo> properties,
               std::string flipCullProperty)
    : name_(std::move(name)), vertexSources_(std::move(vertexSources)),
      fragmentSources_(std::move(fragmentSources)), renderQueue_(renderQueue), cull_(cull), lit_(lit),
      properties_(std::move(properties)), flipCullProperty_(std::move(flipCullProperty)) {}

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : Table())
    if (s.name() == name) return &s;
  Debug::LogError("Shader::Find: no shader named '" + std::string(name) + "'");
  return nullptr;
}

std::span<const Shader> Shader::All() { return Table(); }

const ShaderPropertyInfo* Shader::FindProperty(std::string_view name) const {
  for (const ShaderPropertyInfo& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
