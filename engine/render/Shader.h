#pragma once
// Shader: one of the engine's built-in surface programs, found by name. Each
// names its GLSL source files under assets/shaders, the properties it reads
// (uniforms of the same names) with their defaults, its render queue and
// face culling. The table is fixed at build time; a renderer compiles what
// it lists.
//
//   "Unlit/Color"      _Color
//   "Unlit/Texture"    _MainTex * _Color
//   "Sprites/Default"  _MainTex * _Color * vertex colour, transparent, two-sided
//   "Standard/Lit"     _MainTex * _Color * vertex colour under a soft directional light
//   "Woodpiece/Wood"   the workpiece: wood (_MainTex) with paint (_PaintTex), a
//                      glossy coat (_GlossyTex) and an overlay (_OverlayTex) on
//                      the top face (uv2.x = 0; walls have 1); _IsInvert = 1
//                      culls the front faces instead of the back ones and shows
//                      plain wood: the inside of the shell
//   "Woodpiece/Decal"  a stencil sheet: _Mask cuts the hole, _PaintTex is the
//                      paint on it, masked when _PaintUseMask = 1; transparent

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

class Shader {
 public:
  // Null (and an error naming it) for a name that is not built in.
  static const Shader* Find(std::string_view name);
  // Every built-in shader, for renderers to prepare.
  static std::span<const Shader> All();

  const std::string& name() const { return name_; }
  // Source files, relative to the asset roots' "shaders" folder, joined in
  // order after one "#version 330 core" line.
  const std::vector<std::string>& vertexSources() const { return vertexSources_; }
  const std::vector<std::string>& fragmentSources() const { return fragmentSources_; }
  int renderQueue() const { return renderQueue_; }
  CullMode cull() const { return cull_; }
  // A float property that, above 0.5, makes the shader cull the other side
  // (back faces drawn instead of front ones); empty when none.
  const std::string& flipCullProperty() const { return flipCullProperty_; }
  // Whether it reads the scene's light (the renderer then sets the light uniforms).
  bool lit() const { return lit_; }

  std::span<const ShaderPropertyInfo> properties() const { return properties_; }
  const ShaderPropertyInfo* FindProperty(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }

  Shader(std::string name, std::vector<std::string> vertexSources, std::vector<std::string> fragmentSources,
         int renderQueue, CullMode cull, bool lit, std::vector<ShaderPropertyInfo> properties,
         std::string flipCullProperty = {});

 private:
  std::string name_;
  std::vector<std::string> vertexSources_;
  std::vector<std::string> fragmentSources_;
  int renderQueue_;
  CullMode cull_;
  bool lit_;
  std::vector<ShaderPropertyInfo> properties_;
  std::string flipCullProperty_;
};

}  // namespace engine
