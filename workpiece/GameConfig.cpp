/*
 * Reads the tuning asset field by field, reports numbers outside their bounds and gives access to
 * the one copy that Resources holds. ReadAsset fills a config, with BoundedField for the values
 * that have limits and plain Field for the rest. TryInstance leaves a failed load to its caller,
 * while Instance ends the program. One table of names per enum serves both AssetEnumNames and
 * NameOf, so the log of OnPreBuild uses the same names as the tables.
 */
#include "workpiece/GameConfig.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace {

// Rows are searched by value, so their order is free. A new enumerator needs a row and a larger
// array size, or NameOf shows it as "?".
constexpr std::array<engine::EnumName<GameConfig::BGABForce>, 3> kBGABForceNames{{
    {"None", GameConfig::BGABForce::None},
    {"Cartoon", GameConfig::BGABForce::Cartoon},
    {"Real", GameConfig::BGABForce::Real},
}};

constexpr std::array<engine::EnumName<GameConfig::ShopABForce>, 3> kShopABForceNames{{
    {"None", GameConfig::ShopABForce::None},
    {"Yes", GameConfig::ShopABForce::Yes},
    {"No", GameConfig::ShopABForce::No},
}};

// The view returned points at a string literal, so it stays valid after the call.
template <class E, std::size_t N>
std::string_view NameIn(const std::array<engine::EnumName<E>, N>& names, E value) {
  for (const auto& entry : names)
    if (entry.value == value) return entry.name;
  return "?";
}

// std::to_string writes six decimals, which are trimmed here: 0.01 goes from "0.010000" to "0.01",
// and 10 from "10.000000" through "10." to "10". The decimal point stops the loop, so the zeros of
// a whole number such as 10000 are kept.
std::string Shown(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A number the piece can still be finished with: outside these bounds a
// stroke is too thin to ever clear the bark, the cut never reaches its end or
// the finger's point leaves the screen.
template <class T>
void BoundedField(engine::JsonReader& in, std::string_view name, T& value, T low, T high) {
  // T is deduced from the field and both bounds, so all three must have the same type: 1 for an
  // int field, 1.0f for a float one. Both bounds are themselves accepted.
  in.Field(name, value);
  if (!(value >= low && value <= high))  // also refuses NaN
    in.Member(name).Fail("must be " + Shown(low) + ".." + Shown(high));
}

}  // namespace

// The argument only selects the overload; its value is ignored. The span views a table with static
// lifetime, so callers may keep it.
std::span<const engine::EnumName<GameConfig::BGABForce>> AssetEnumNames(GameConfig::BGABForce) {
  return kBGABForceNames;
}

std::span<const engine::EnumName<GameConfig::ShopABForce>> AssetEnumNames(GameConfig::ShopABForce) {
  return kShopABForceNames;
}

std::string_view GameConfig::NameOf(BGABForce value) { return NameIn(kBGABForceNames, value); }
std::string_view GameConfig::NameOf(ShopABForce value) { return NameIn(kShopABForceNames, value); }

// Resources keeps the loaded asset for the life of the app; holding a
// pointer of our own beside it would dangle once a test clears that cache.
const GameConfig* GameConfig::TryInstance() { return engine::Resources::Load<GameConfig>(AssetName); }

const GameConfig& GameConfig::Instance() {
  const GameConfig* config = TryInstance();
  if (!config) {
    engine::Debug::LogError("GameConfig: the tuning asset \"GameConfig\" could not be loaded; stopping");
    // std::abort does not return, so the dereference below is reached only with a loaded config.
    std::abort();
  }
  return *config;
}

std::string GameConfig::OnPreBuild() const {
  // The switches are tested separately, so a build that forces both logs two errors. The returned
  // text is the same whether or not anything is forced.
  if (backgroundABForce != BGABForce::None)
    engine::Debug::LogError("Background AB Force: " + std::string(NameOf(backgroundABForce)));
  if (shopABForce != ShopABForce::None) engine::Debug::LogError("Shop AB Force: " + std::string(NameOf(shopABForce)));
  return "GameConfig AB force on build";
}

void ReadAsset(engine::JsonReader& in, GameConfig& out) {
  in.Field("shopUnlockCost", out.shopUnlockCost);
  in.Field("shopAdsCash", out.shopAdsCash);
  in.Field("shopAutoShowStart", out.shopAutoShowStart);
  in.Field("shopAutoShowInterval", out.shopAutoShowInterval);
  BoundedField(in, "carveRadius", out.carveRadius, GameConfig::kMinRadius, GameConfig::kMaxRadius);
  BoundedField(in, "cutSpeed", out.cutSpeed, GameConfig::kMinCutSpeed, GameConfig::kMaxCutSpeed);
  BoundedField(in, "paintRadius", out.paintRadius, GameConfig::kMinRadius, GameConfig::kMaxRadius);
  // The range is symmetric, so the point may also be lowered; a value of 0.6 is reported as "must
  // be -0.5..0.5".
  BoundedField(in, "inputOffset", out.inputOffset, -GameConfig::kMaxInputOffset, GameConfig::kMaxInputOffset);
  BoundedField(in, "carveCompleteRatio", out.carveCompleteRatio, 0.01f, 1.0f);
  BoundedField(in, "paintTextureSize", out.paintTextureSize, GameConfig::kMinPaintTextureSize,
               GameConfig::kMaxPaintTextureSize);
  in.Field("paintSolid", out.paintSolid);
  in.Field("colorShopAutoShowStart", out.colorShopAutoShowStart);
  in.Field("colorShopAutoShowInterval", out.colorShopAutoShowInterval);
  // These counts are divisors of a level's progress, hence the minimum of 1: a start of 4 means
  // steps of 0.25, while 0 would divide by zero.
  BoundedField(in, "specialStart", out.specialStart, 1, GameConfig::kMaxLevelsPerStep);
  BoundedField(in, "specialInterval", out.specialInterval, 1, GameConfig::kMaxLevelsPerStep);
  in.Field("specialCashMult", out.specialCashMult);
  BoundedField(in, "workshopUpgradeStart", out.workshopUpgradeStart, 1, GameConfig::kMaxLevelsPerStep);
  BoundedField(in, "workshopUpgradeInterval", out.workshopUpgradeInterval, 1, GameConfig::kMaxLevelsPerStep);
  in.Field("backgroundABForce", out.backgroundABForce);
  in.Field("shopABForce", out.shopABForce);
}
