/*
 * Loads the wood shapes, materials and textures from JSON and hands them out by play index or at
 * random, from a normal or a special set. Bad content is refused while reading, at the field that
 * holds it, so the lookups can do with few checks. Code after a Fail goes on to use the value just
 * tested, so it relies on Fail not returning. A shape's mask is turned into cells on first request
 * and then kept.
 */
#include "workpiece/WoodResources.h"

#include <algorithm>
#include <array>
#include <span>
#include <map>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/ArrayExtensions.h"
#include "workpiece/WorkpieceShaders.h"

namespace {

constexpr std::array<std::string_view, 1> kBarkProperties = {"_MainTex"};
// The four wood meshes share one material, so its shader needs all five properties although no
// single renderer sets them all.
constexpr std::array<std::string_view, 5> kWoodProperties = {"_MainTex", "_IsInvert", "_PaintTex", "_GlossyTex",
                                                            "_OverlayTex"};

// An unknown name gives null without a log entry, which leaves the report to ReadMaterial, where
// the field is known.
const engine::Shader* FindShaderQuietly(std::string_view name) {
  for (const engine::Shader& shader : engine::Shader::All())
    if (shader.name() == name) return &shader;
  return nullptr;
}

void ReadMaterial(engine::JsonReader& in, std::string_view field, std::span<const std::string_view> needs,
                  std::unique_ptr<engine::Material>& out) {
  engine::JsonReader member = in.Member(field);
  member.ExpectObject();
  std::string shaderName;
  member.Field("shader", shaderName);
  const engine::Shader* shader = FindShaderQuietly(shaderName);
  if (!shader) member.Member("shader").Fail("'" + shaderName + "' is not a shader");
  for (std::string_view property : needs)
    if (!shader->HasProperty(property))
      member.Member("shader").Fail("'" + shaderName + "' has no property " + std::string(property));
  // Built aside and handed over at the end, so out keeps its old material until the new one is
  // complete.
  auto material = std::make_unique<engine::Material>(shader);
  material->SetName(std::string(field));
  engine::Color color;
  if (member.Optional("color", color)) material->SetColor(color);
  std::map<std::string, float> floats;
  member.Optional("floats", floats);
  for (const auto& [name, value] : floats) material->SetFloat(name, value);
  out = std::move(material);
}

void ReadTextures(engine::JsonReader& in, std::string_view field, std::vector<engine::Texture2D*>& out) {
  in.FieldNonEmpty(field, out);
  // A list can be non-empty and still hold a null entry; the error then points at that element.
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!out[i]) in.Member(field).Element(i).Fail("must name a texture");
}

}  // namespace

// The cells are built once, and later calls return the same object, so a workpiece may keep its
// address while this shape lives. Without a mask an empty 0 x 0 input is stored, so the error is
// logged once.
const WoodInputData& WoodMaskScriptable::inputData() {
  if (!_inputData) {
    if (areaMask) {
      _inputData = std::make_unique<WoodInputData>(*areaMask);
    } else {
      engine::Debug::LogError("WoodMaskScriptable: shape '" + guid + "' has no area mask");
      _inputData = std::make_unique<WoodInputData>();
    }
  }
  return *_inputData;
}

void ReadAsset(engine::JsonReader& in, WoodMaskScriptable& out) {
  in.Field("guid", out.guid);
  if (out.guid.empty()) in.Member("guid").Fail("must not be empty");
  in.Field("areaMask", out.areaMask);
  const engine::JsonReader mask = in.Member("areaMask");
  if (!out.areaMask) mask.Fail("must name a texture");
  constexpr int limit = WoodMaskScriptable::kMaxMaskSide;
  // A side of exactly the limit passes. Size and readability are tested before GetPixels, which
  // needs a readable texture and copies all pixels.
  if (out.areaMask->width() > limit || out.areaMask->height() > limit)
    mask.Fail("the mask is " + std::to_string(out.areaMask->width()) + " x " + std::to_string(out.areaMask->height()) +
              " pixels; at most " + std::to_string(limit) + " x " + std::to_string(limit) + " is allowed");
  if (!out.areaMask->isReadable()) mask.Fail("the mask is not readable");
  // A shape without wood can never be carved to its end.
  const std::vector<engine::Color> pixels = out.areaMask->GetPixels();
  // The weighted grey decides: a pure green pixel (0.587) counts as wood, a pure red one (0.299)
  // does not.
  if (std::none_of(pixels.begin(), pixels.end(), WoodInputData::IsInWood))
    mask.Fail("the mask has no pixel inside the wood (grey value at least 0.5)");
}

WoodResources* WoodResources::Instance() { return engine::Resources::Load<WoodResources>(AssetName); }

// The pointer leads into the shape list itself, so it holds only as long as that list is not
// changed. With three shapes the index is 0, 1 or 2.
WoodMaskScriptable* WoodResources::GetWoodShape(bool isSpecial) {
  std::vector<WoodMaskScriptable>& shapes = GetWoodShapes(isSpecial);
  if (shapes.empty()) return nullptr;
  return &shapes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(shapes.size())))];
}

engine::Texture2D* WoodResources::GetBark(int playIndex, bool isSpecial) const {
  // Whole-number division keeps one bark for three levels: play indices 0 to 2 ask for bark 0, and
  // 3 to 5 for bark 1. GetWood moves on with each level, so the pairing still changes.
  return TarsinExtra::ArrayExtensions::GetRepeat(GetBarks(isSpecial), playIndex / 3);
}

engine::Texture2D* WoodResources::GetWood(int playIndex, bool isSpecial) const {
  return TarsinExtra::ArrayExtensions::GetRepeat(GetWoods(isSpecial), playIndex);
}

engine::Texture2D* WoodResources::GetRandomBark(bool isSpecial) const {
  return TarsinExtra::ArrayExtensions::GetRandom(GetBarks(isSpecial));
}

engine::Texture2D* WoodResources::GetRandomWood(bool isSpecial) const {
  return TarsinExtra::ArrayExtensions::GetRandom(GetWoods(isSpecial));
}

void ReadAsset(engine::JsonReader& in, WoodResources& out) {
  // The wood materials name the workpiece's own shaders.
  WorkpieceShaders::Register();
  in.FieldNonEmpty("woodShapes", out.woodShapes);
  in.FieldNonEmpty("specialWoodShapes", out.specialWoodShapes);
  ReadMaterial(in, "barkMat", kBarkProperties, out.barkMat);
  ReadMaterial(in, "woodMat", kWoodProperties, out.woodMat);
  // Empty lists and null entries are refused here, so GetBark, GetWood and the random picks do not
  // test for them.
  ReadTextures(in, "barks", out.barks);
  ReadTextures(in, "woods", out.woods);
  ReadMaterial(in, "specialBarkMat", kBarkProperties, out.specialBarkMat);
  ReadMaterial(in, "specialWoodMat", kWoodProperties, out.specialWoodMat);
  ReadTextures(in, "specialBarks", out.specialBarks);
  ReadTextures(in, "specialWoods", out.specialWoods);
}
