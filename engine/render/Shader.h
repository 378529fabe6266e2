#pragma once
// Shader: a surface program, found by name. Each names its GLSL source files
// under assets/shaders, the properties it reads (uniforms of the same names)
// with their defaults, its render queue and face culling. A renderer
// compiles what is registered.
//
// The engine registers its own built-ins before anything else:
//   "Unlit/Color"      _Color
//   "Unlit/Texture"    _MainTex * _Color
//   "Sprites/Default"  _MainTex * _Color * vertex colour, transparent, two-sided
//   "Standard/Lit"     _MainTex * _Color * vertex colour under a soft directional light
// (the interface's program is the GL backend's own and is no Shader). A
// game adds its shaders with Register before it makes materials from them.
//
// The registry is one per process, append-only, main thread only. Materials
// keep plain pointers to their shader, and materials outlive engines (a
// resource cache, a test's statics), so a registered shader must never go
// away or change: a name once registered keeps its definition for the life
// of the process. That is also what keeps tests (run shuffled in one
// process) apart: registering an identical definition again is a no-op, a
// different one under a taken name is refused, so the only trace one test
// can leave is a shader every other test would register the same way.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderProperty.h"

namespace engine {

// Queues at or above kTransparentQueueStart blend by alpha, draw back to
// front and leave the depth buffer unwritten.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
inline constexpr int kTransparentQueueStart = 2501;
}  // namespace RenderQueue

enum class CullMode : std::uint8_t { Off, Front, Back };

struct ShaderPropertyInfo {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  ShaderPropertyValue defaultValue;
  DefaultTexture defaultTexture = DefaultTexture::White;  // for textures
};

ShaderPropertyInfo ColorProperty(std::string name, Color value);
ShaderPropertyInfo FloatProperty(std::string name, float value);
// Reads null until set; the renderer shows `shown` meanwhile.
ShaderPropertyInfo TextureProperty(std::string name, DefaultTexture shown);

// What Register takes.
struct ShaderDefinition {
  std::string name;
  // Source files, relative to the asset roots' "shaders" folder, joined in
  // order after one "#version 330 core" line.
  std::vector<std::string> vertexSources;
  std::vector<std::string> fragmentSources;
  int renderQueue = RenderQueue::Geometry;
  CullMode cull = CullMode::Back;
  // Reads the scene's light (the renderer then sets the light uniforms).
  bool lit = false;
  // Names start with '_': the renderers set only such uniforms.
  std::vector<ShaderPropertyInfo> properties;
  // A float property that, above 0.5, makes the shader cull the other side
  // (back faces drawn instead of front ones); empty when none.
  std::string flipCullProperty;
};

// Exact: every field, every default to the bit.
bool SameDefinition(const ShaderDefinition& a, const ShaderDefinition& b);

class Shader {
 public:
  // Adds a shader to the registry and returns it. An identical definition
  // under a registered name gives the shader registered first. Null, after
  // an error naming the shader and what is wrong, for a name taken by a
  // different definition (built-ins included) or a malformed definition:
  // no name, no vertex or fragment source, a property listed twice, not
  // starting with '_' or with a default of another kind (or a texture
  // default other than null), a flip-cull property that is no float
  // property.
  static const Shader* Register(ShaderDefinition definition);
  // Null (and an error naming it) for a name that is not registered.
  static const Shader* Find(std::string_view name);
  // Every registered shader, built-ins first, in the order registered. Only
  // ever grows; references into it stay valid.
  static const std::deque<Shader>& All();

  // Registered shaders are made by Register; one made directly draws too
  // (a renderer compiles it on first use) but Find does not know it.
  explicit Shader(ShaderDefinition definition) : definition_(std::move(definition)) {}

  const ShaderDefinition& definition() const { return definition_; }
  const std::string& name() const { return definition_.name; }
  const std::vector<std::string>& vertexSources() const { return definition_.vertexSources; }
  const std::vector<std::string>& fragmentSources() const { return definition_.fragmentSources; }
  int renderQueue() const { return definition_.renderQueue; }
  CullMode cull() const { return definition_.cull; }
  const std::string& flipCullProperty() const { return definition_.flipCullProperty; }
  bool lit() const { return definition_.lit; }

  std::span<const ShaderPropertyInfo> properties() const { return definition_.properties; }
  const ShaderPropertyInfo* FindProperty(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }

 private:
  ShaderDefinition definition_;
};

}  // namespace engine
