/*
 * Describes the wood and decal surfaces as shader definitions and hands them to the engine's
 * registry. Both are built and registered together on the first call of any of the three public
 * functions, which share one function-local static. Later calls only read the two stored pointers,
 * so callers need no set order.
 */
#include "workpiece/WorkpieceShaders.h"

#include "engine/render/Shader.h"

namespace WorkpieceShaders {
namespace {

using engine::DefaultTexture;

engine::ShaderDefinition WoodDefinition() {
  engine::ShaderDefinition d;
  d.name = WoodName;
  d.vertexSources = {"mesh.vert"};
  d.fragmentSources = {"lighting.glsl", "wood.frag"};
  d.renderQueue = engine::RenderQueue::Geometry;
  d.cull = engine::CullMode::Back;
  d.lit = true;
  // Paint, gloss and overlay start clear, so a material that names only a wood texture carries no
  // coat until one is set.
  d.properties = {engine::TextureProperty("_MainTex", DefaultTexture::White),
                  engine::FloatProperty("_IsInvert", 0.0f),
                  engine::TextureProperty("_PaintTex", DefaultTexture::Clear),
                  engine::TextureProperty("_GlossyTex", DefaultTexture::Clear),
                  engine::TextureProperty("_OverlayTex", DefaultTexture::Clear),
                  engine::ColorProperty("_Color", engine::Color::white)};
  d.flipCullProperty = "_IsInvert";
  return d;
}

engine::ShaderDefinition DecalDefinition() {
  engine::ShaderDefinition d;
  d.name = DecalName;
  d.vertexSources = {"mesh.vert"};
  d.fragmentSources = {"decal.frag"};
  d.renderQueue = engine::RenderQueue::Transparent;
  d.cull = engine::CullMode::Off;
  // Masking starts off at 0; PaintDecal switches it per renderer through its property block,
  // leaving the shared material unchanged.
  d.properties = {engine::TextureProperty("_PaintTex", DefaultTexture::Clear),
                  engine::TextureProperty("_Mask", DefaultTexture::White),
                  engine::FloatProperty("_PaintUseMask", 0.0f),
                  engine::ColorProperty("_Color", engine::Color(0.93f, 0.95f, 1.0f, 0.45f))};
  return d;
}

struct Registered {
  const engine::Shader* wood;
  const engine::Shader* decal;
};

// Once per process, like the registry itself: a refusal would be refused
// again, and the shaders never change once registered.
const Registered& Shaders() {
  static const Registered registered{engine::Shader::Register(WoodDefinition()),
                                     engine::Shader::Register(DecalDefinition())};
  return registered;
}

}  // namespace

void Register() { Shaders(); }

const engine::Shader* Wood() { return Shaders().wood; }

const engine::Shader* Decal() { return Shaders().decal; }

}  // namespace WorkpieceShaders
