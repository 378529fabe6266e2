#include "workpiece/products/ProductScriptable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/utils/ArrayUtils.h"
#include "workpiece/GamePrefs.h"
#include "workpiece/support/BoolGrid.h"
#include "workpiece/support/TextureAlpha.h"

ProductScriptable::ProductScriptable() = default;
ProductScriptable::ProductScriptable(ProductScriptable&&) noexcept = default;
ProductScriptable& ProductScriptable::operator=(ProductScriptable&&) noexcept = default;
ProductScriptable::~ProductScriptable() = default;

ProductInputData& ProductScriptable::inputData() {
  if (!inputData_) inputData_ = std::make_unique<ProductInputData>(*this);
  return *inputData_;
}

void ProductScriptable::DestroyData() {
  if (inputData_) inputData_->Destroy();
  inputData_.reset();
}

std::string ProductScriptable::PrefsKey(std::string_view entry) const {
  std::string key = "_prod_";
  key += guid;
  key += '_';
  key += entry;
  return key;
}

bool ProductScriptable::HasStarted() const { return GamePrefs::PrefsGetBool(PrefsKey("start")); }
void ProductScriptable::SetHasStarted(bool value) { GamePrefs::PrefsSetBool(PrefsKey("start"), value); }
int ProductScriptable::CompletedTimes() const { return engine::PlayerPrefs::GetInt(PrefsKey("complete"), 0); }
void ProductScriptable::SetCompletedTimes(int value) { engine::PlayerPrefs::SetInt(PrefsKey("complete"), value); }

namespace {

// Paint goes through a layer at more than half strength where its alpha is
// above this; the area mask uses the same bound for its inside.
constexpr float kPaintableAlpha = 0.5f;

std::string Named(const std::string& guid) { return "product '" + guid + "': "; }

void CheckMask(const engine::JsonReader& field, const engine::Texture2D& mask, const std::string& guid) {
  constexpr int limit = ProductScriptable::kMaxMaskSide;
  if (mask.width() > limit || mask.height() > limit)
    field.Fail(Named(guid) + "the mask is " + std::to_string(mask.width()) + " x " + std::to_string(mask.height()) +
               " pixels; at most " + std::to_string(limit) + " x " + std::to_string(limit) + " is allowed");
  if (!mask.isReadable()) field.Fail(Named(guid) + "the mask is not readable");
}

bool AnyCell(const Support::BoolGrid& grid) {
  const std::uint8_t* cells = grid.data();
  return std::any_of(cells, cells + grid.cellCount(), [](std::uint8_t cell) { return cell != 0; });
}

// Whether some pixel of the layer, shrunk as the piece shrinks it, lets
// paint through onto a cell of the area. Pixel (x, y) of a w x h layer lies
// over area cell (x * areaWidth / w, y * areaHeight / h).
bool HasPaintablePixel(const engine::Texture2D& decal, const Support::BoolGrid& area, float scale) {
  const int w = decal.width(), h = decal.height();
  TarsinExtra::Grid2D<float> alphas;
  Support::ReadAlphas(decal, alphas);
  const std::span<const float> pixels = alphas.cells();
  for (int y = 0; y < h; ++y) {
    const int areaY = static_cast<int>(static_cast<std::int64_t>(y) * area.height() / h);
    for (int x = 0; x < w; ++x) {
      const std::optional<engine::Vector2Int> source =
          scale < 1 ? TarsinExtra::ArrayUtils::ScaleSourceCell(x, y, w, h, scale, std::nullopt)
                    : engine::Vector2Int(x, y);
      if (!source) continue;
      const std::size_t index =
          static_cast<std::size_t>(source->x) + static_cast<std::size_t>(source->y) * static_cast<std::size_t>(w);
      if (!(pixels[index] > kPaintableAlpha)) continue;
      const int areaX = static_cast<int>(static_cast<std::int64_t>(x) * area.width() / w);
      if (area(areaX, areaY)) return true;
    }
  }
  return false;
}

std::string AtScale(float scale) {
  if (!(scale < 1)) return "";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, scale).ptr;
  return " at the product's scale " + std::string(text, end);
}

// The area cells as the piece will use them; refused when none is inside.
Support::BoolGrid ReadAreaMask(engine::JsonReader& in, ProductScriptable& out) {
  in.Field("areaMask", out.areaMask);
  const engine::JsonReader field = in.Member("areaMask");
  if (!out.areaMask) field.Fail("must name a texture");
  CheckMask(field, *out.areaMask, out.guid);
  Support::BoolGrid cells = ProductInputData::AreaCells(*out.areaMask, out.scale);
  if (!AnyCell(cells))
    field.Fail(Named(out.guid) + "no pixel has alpha above 0.5" + AtScale(out.scale) +
               ", so the piece has nothing to cut out");
  return cells;
}

void ReadDecalMasks(engine::JsonReader& in, ProductScriptable& out, const Support::BoolGrid& area) {
  engine::JsonReader field = in.Member("decalMasks");
  // Counted before any texture is loaded: each costs memory.
  const std::size_t count = field.ArraySize();
  constexpr std::size_t limit = ProductScriptable::kMaxPaintLayers;
  if (count < 1 || count > limit)
    field.Fail(Named(out.guid) + "has " + std::to_string(count) + " paint layers; a product has 1 to " +
               std::to_string(limit));
  field.Read(out.decalMasks);
  for (std::size_t i = 0; i < out.decalMasks.size(); ++i) {
    const engine::JsonReader element = field.Element(i);
    if (!out.decalMasks[i]) element.Fail("must name a texture");
    CheckMask(element, *out.decalMasks[i], out.guid);
    if (!HasPaintablePixel(*out.decalMasks[i], area, out.scale))
      element.Fail(Named(out.guid) + "no pixel with alpha above 0.5 lies over the area mask" + AtScale(out.scale) +
                   ", so the layer cannot be painted");
  }
}

}  // namespace

// Scale first: the masks are judged at the size the piece will use.
void ReadAsset(engine::JsonReader& in, ProductScriptable& out) {
  in.Field("guid", out.guid);
  if (out.guid.empty()) in.Member("guid").Fail("must not be empty");
  in.Optional("scale", out.scale);
  // The content is scaled by dividing by it: 0, negative or NaN has no meaning.
  if (!std::isfinite(out.scale) || out.scale <= 0) in.Member("scale").Fail("must be a finite number above 0");
  const Support::BoolGrid area = ReadAreaMask(in, out);
  ReadDecalMasks(in, out, area);
  in.Optional("overlayTexture", out.overlayTexture);
  in.Field("icon", out.icon);
  if (!out.icon) in.Member("icon").Fail("must name a texture");
}
