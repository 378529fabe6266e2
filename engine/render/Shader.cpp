/*
 * Holds the process-wide list of shaders and decides what may enter it. The list is made on first
 * use with the built-ins already in it, so Register, Find and All see them from the start.
 * Register checks for a name, then the form of the definition, then whether the name is taken, and
 * appends only after all three. Lookups walk the list and compare names.
 */
#include "engine/render/Shader.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Fills in what the built-ins share, such as the vertex source; lit and the flip-cull property
// keep their defaults unless the caller sets them afterwards.
ShaderDefinition BuiltIn(std::string name, std::string fragment, int queue, CullMode cull,
                         std::vector<ShaderPropertyInfo> properties) {
  ShaderDefinition d;
  d.name = std::move(name);
  d.vertexSources = {"mesh.vert"};
  d.fragmentSources = {std::move(fragment)};
  d.renderQueue = queue;
  d.cull = cull;
  d.properties = std::move(properties);
  return d;
}

// The shaders are put in directly because Register calls Registry, whose static is still being
// initialised while this runs.
std::deque<Shader> BuiltIns() {
  std::deque<Shader> shaders;
  shaders.emplace_back(BuiltIn("Unlit/Color", "unlit_color.frag", RenderQueue::Geometry, CullMode::Back,
                               {ColorProperty("_Color", Color::white)}));
  shaders.emplace_back(BuiltIn("Unlit/Texture", "unlit_texture.frag", RenderQueue::Geometry, CullMode::Back,
                               {TextureProperty("_MainTex", DefaultTexture::White),
                                ColorProperty("_Color", Color::white)}));
  shaders.emplace_back(BuiltIn("Sprites/Default", "sprite.frag", RenderQueue::Transparent, CullMode::Off,
                               {TextureProperty("_MainTex", DefaultTexture::White),
                                ColorProperty("_Color", Color::white)}));
  ShaderDefinition lit = BuiltIn("Standard/Lit", "lit.frag", RenderQueue::Geometry, CullMode::Back,
                                 {ColorProperty("_Color", Color::white),
                                  TextureProperty("_MainTex", DefaultTexture::White),
                                  FloatProperty("_Smoothness", 0.3f)});
  // Sources are joined in order and GLSL needs a declaration before its use, so the lighting
  // source goes ahead of lit.frag.
  lit.fragmentSources.insert(lit.fragmentSources.begin(), "lighting.glsl");
  lit.lit = true;
  shaders.emplace_back(std::move(lit));
  return shaders;
}

// A deque: registering never moves a shader a material points at.
std::deque<Shader>& Registry() {
  // Built on the first call, so a registration made during static initialisation also finds the
  // built-ins in place.
  static std::deque<Shader> shaders = BuiltIns();
  return shaders;
}

// Silent on a miss, so Register can ask about a new name without logging an error. Names are
// unique in the list, so the first match is the only one.
Shader* FindRegistered(std::string_view name) {
  for (Shader& s : Registry())
    if (s.name() == name) return &s;
  return nullptr;
}

// Compares all these fields whatever the type, so those a type does not use must match as well.
// Textures are the same only if they are the same object.
bool SameValue(const ShaderPropertyValue& a, const ShaderPropertyValue& b) {
  return a.type == b.type && a.number == b.number && a.vector.x == b.vector.x && a.vector.y == b.vector.y &&
         a.vector.z == b.vector.z && a.vector.w == b.vector.w && a.texture.get() == b.texture.get();
}

bool SameProperty(const ShaderPropertyInfo& a, const ShaderPropertyInfo& b) {
  return a.name == b.name && a.type == b.type && SameValue(a.defaultValue, b.defaultValue) &&
         a.defaultTexture == b.defaultTexture;
}

// Empty when the definition is well formed, else what is wrong with it.
std::string Problem(const ShaderDefinition& d) {
  if (d.vertexSources.empty()) return "it has no vertex source";
  if (d.fragmentSources.empty()) return "it has no fragment source";
  for (std::size_t i = 0; i < d.properties.size(); ++i) {
    const ShaderPropertyInfo& p = d.properties[i];
    // The empty test comes first because the next one reads the first character.
    if (p.name.empty() || p.name[0] != '_') return "property '" + p.name + "' must start with '_'";
    if (p.defaultValue.type != p.type) return "property '" + p.name + "' has a default of another kind";
    if (p.defaultValue.texture.get()) return "property '" + p.name + "' has a texture as its default";
    // Looks only at earlier properties, which still covers each pair once.
    for (std::size_t j = 0; j < i; ++j)
      if (d.properties[j].name == p.name) return "property '" + p.name + "' is listed twice";
  }
  if (!d.flipCullProperty.empty()) {
    const auto flip = std::find_if(d.properties.begin(), d.properties.end(),
                                   [&](const ShaderPropertyInfo& p) { return p.name == d.flipCullProperty; });
    // The end test must come before flip is read. An Int property is refused here as well.
    if (flip == d.properties.end() || flip->type != ShaderPropertyType::Float)
      return "the flip-cull property '" + d.flipCullProperty + "' is none of its float properties";
  }
  return {};
}

}  // namespace

ShaderPropertyInfo ColorProperty(std::string name, Color value) {
  // White has no use for a colour, but SameProperty compares it, so the makers for colours and
  // floats both give the same value.
  return {std::move(name), ShaderPropertyType::Color, ShaderPropertyValue::ColorValue(value), DefaultTexture::White};
}

ShaderPropertyInfo FloatProperty(std::string name, float value) {
  return {std::move(name), ShaderPropertyType::Float, ShaderPropertyValue::Float(value), DefaultTexture::White};
}

ShaderPropertyInfo TextureProperty(std::string name, DefaultTexture shown) {
  // The default must stay null, since Problem refuses a texture there; what is shown until one is
  // set travels in defaultTexture.
  return {std::move(name), ShaderPropertyType::Texture, ShaderPropertyValue::Texture(nullptr), shown};
}

// Order counts: the same sources or properties listed in another order make a different
// definition. Given both ends, std::equal also answers false when the property counts differ.
bool SameDefinition(const ShaderDefinition& a, const ShaderDefinition& b) {
  return a.name == b.name && a.vertexSources == b.vertexSources && a.fragmentSources == b.fragmentSources &&
         a.renderQueue == b.renderQueue && a.cull == b.cull && a.lit == b.lit &&
         a.flipCullProperty == b.flipCullProperty &&
         std::equal(a.properties.begin(), a.properties.end(), b.properties.begin(), b.properties.end(), SameProperty);
}

const Shader* Shader::Register(ShaderDefinition definition) {
  if (definition.name.empty()) {
    Debug::LogError("Shader::Register: a shader needs a name");
    return nullptr;
  }
  if (const std::string problem = Problem(definition); !problem.empty()) {
    Debug::LogError("Shader::Register: '" + definition.name + "' is refused: " + problem);
    return nullptr;
  }
  if (const Shader* registered = FindRegistered(definition.name)) {
    // The caller gets the shader already in the list and the new definition is dropped, so
    // repeated registration yields one address.
    if (SameDefinition(registered->definition(), definition)) return registered;
    Debug::LogError("Shader::Register: '" + definition.name +
                    "' is already registered with another definition; the new one is refused");
    return nullptr;
  }
  // Appending to a deque leaves its other elements where they are, so pointers handed out earlier
  // stay good.
  return &Registry().emplace_back(std::move(definition));
}

const Shader* Shader::Find(std::string_view name) {
  if (const Shader* s = FindRegistered(name)) return s;
  Debug::LogError("Shader::Find: no shader named '" + std::string(name) + "'");
  return nullptr;
}

const std::deque<Shader>& Shader::All() { return Registry(); }

// A miss is an ordinary answer here and is not logged, unlike in Find. The pointer leads into this
// shader's definition and lives as long as the shader.
const ShaderPropertyInfo* Shader::FindProperty(std::string_view name) const {
  for (const ShaderPropertyInfo& p : definition_.properties)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
