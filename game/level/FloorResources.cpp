/*
 * Reads both material sets from the asset and picks between them on request. Loading checks as it
 * builds: shader, float and texture property names are tested before they reach a material, and
 * the first mismatch fails at its own field. The choice is not cached here, so floorMaterials asks
 * GameConfig, and if need be the remote configuration, each time it is called.
 */
#include "game/level/FloorResources.h"

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "services/remoteconfig/RemoteConfiguration.h"

namespace {

// Linear search by exact name; a miss returns null without logging, leaving ReadMaterial to report
// it at the asset's field.
const engine::Shader* FindShaderQuietly(std::string_view name) {
  for (const engine::Shader& shader : engine::Shader::All())
    if (shader.name() == name) return &shader;
  return nullptr;
}

std::unique_ptr<engine::Material> ReadMaterial(const engine::JsonReader& in, const std::string& name) {
  in.ExpectObject();
  std::string shaderName;
  engine::JsonReader reader = in;
  reader.Field("shader", shaderName);
  const engine::Shader* shader = FindShaderQuietly(shaderName);
  // The code below uses the shader straight away, so it relies on Fail not returning.
  if (!shader) in.Member("shader").Fail("'" + shaderName + "' is not a shader");
  // The floor shows its picture through the main texture.
  if (!shader->HasProperty("_MainTex")) in.Member("shader").Fail("'" + shaderName + "' has no property _MainTex");

  auto material = std::make_unique<engine::Material>(shader);
  material->SetName(name);
  engine::Color color;
  if (reader.Optional("color", color)) material->SetColor(color);

  std::map<std::string, float> floats;
  reader.Optional("floats", floats);
  for (const auto& [property, value] : floats) {
    if (!shader->HasProperty(property))
      in.Member("floats").Member(property).Fail("'" + shaderName + "' has no property " + property);
    material->SetFloat(property, value);
  }

  std::map<std::string, engine::Texture2D*> textures;
  reader.Optional("textures", textures);
  for (const auto& [property, texture] : textures) {
    const engine::JsonReader at = in.Member("textures").Member(property);
    if (!shader->HasProperty(property)) at.Fail("'" + shaderName + "' has no property " + property);
    if (!texture) at.Fail("must name a texture");
    material->SetTexture(property, texture);
  }
  return material;
}

void ReadSet(engine::JsonReader& in, std::string_view field, FloorResources::MaterialSet& out) {
  const engine::JsonReader list = in.Member(field);
  const std::size_t count = list.ArraySize();
  // 64 materials pass and 65 fail before one is built; the clear below comes after this check, so
  // an over-long list leaves the set untouched.
  if (count > FloorResources::kMaxMaterials)
    list.Fail("holds " + std::to_string(count) + " materials; at most " +
              std::to_string(FloorResources::kMaxMaterials) + " are allowed");
  out.clear();
  // Each material is named after its place in the asset, so the third in set A is
  // floorMaterials_A[2].
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(ReadMaterial(list.Element(i), std::string(field) + "[" + std::to_string(i) + "]"));
}

}  // namespace

FloorResources* FloorResources::Instance() { return engine::Resources::Load<FloorResources>(AssetName); }

// Cartoon with a remote report of B gives false, and Real with a report of A gives true; the
// report counts only under None.
bool FloorResources::UsesSetB(GameConfig::BGABForce force, bool remoteBackgroundB) {
  switch (force) {
    case GameConfig::BGABForce::Cartoon:
      return false;
    case GameConfig::BGABForce::Real:
      return true;
    case GameConfig::BGABForce::None:
      break;
  }
  return remoteBackgroundB;
}

const FloorResources::MaterialSet& FloorResources::MaterialsFor(GameConfig::BGABForce force,
                                                                bool remoteBackgroundB) const {
  return UsesSetB(force, remoteBackgroundB) ? floorMaterials_B : floorMaterials_A;
}

const FloorResources::MaterialSet& FloorResources::floorMaterials() const {
  const GameConfig* config = GameConfig::TryInstance();
  // The false passed below for a forced look is a filler: UsesSetB returns on the forced value
  // before it would read it.
  const GameConfig::BGABForce force = config ? config->backgroundABForce : GameConfig::BGABForce::None;
  // A forced look never asks the remote configuration.
  if (force != GameConfig::BGABForce::None) return MaterialsFor(force, false);
  return MaterialsFor(force, RemoteConfiguration::Instance().BackgroundColorB());
}

void ReadAsset(engine::JsonReader& in, FloorResources& out) {
  ReadSet(in, "floorMaterials_A", out.floorMaterials_A);
  ReadSet(in, "floorMaterials_B", out.floorMaterials_B);
}
