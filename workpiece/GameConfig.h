#pragma once
// GameConfig: the tuning asset "GameConfig" (assets/GameConfig.json): the
// numbers of play, of the economy, of special levels and workshop upgrades,
// and two switches that force the outcome of two remote A/B choices. It is
// read-only at run time; the loaded asset is kept for the life of the app.
//
// The two money fields are plain doubles here. The secured-number type lives
// in the framework layer, which sits above this one, so the shop code that
// reads them (game layer) masks them when it takes them:
//   SecuredDouble cost = GameConfig::Instance().shopUnlockCost;
// The asset holds them plain in any case (masked numbers are plain in assets).
//
// The asset must exist: there is no fallback object. Start-up checks it
// through TryInstance() (which logs the file and the field of a failure) and
// stops; Instance() is for code that runs after that check.

#include <span>
#include <string>

#include "engine/resources/JsonReader.h"

class GameConfig {
 public:
  enum class BGABForce { None = 0, Cartoon = 1, Real = 2 };
  enum class ShopABForce { None = 0, Yes = 1, No = 2 };

  static constexpr const char* AssetName = "GameConfig";

  // What the piece can be played with. A piece is a few world units across.
  static constexpr float kMinRadius = 0.01f, kMaxRadius = 10;      // world units
  static constexpr float kMinCutSpeed = 0.01f, kMaxCutSpeed = 100;  // world units per second
  static constexpr float kMaxInputOffset = 0.5f;                    // fraction of the screen height
  // Each paint layer holds textures of this side; 2048 (16 MB a texture) is
  // four times what the game ships and the largest mask a product may have.
  static constexpr int kMinPaintTextureSize = 16, kMaxPaintTextureSize = 2048;
  // Levels per special level or workshop upgrade: progress grows by one
  // over this each level, so 0 or less would never be a count of levels.
  static constexpr int kMaxLevelsPerStep = 10000;

  // Fields in the order of the asset; the defaults are those of a new asset.
  double shopUnlockCost = 0;     // gold price of one random unlock in the tool shop
  double shopAdsCash = 0;        // gold of the colour shop's advertisement button
  int shopAutoShowStart = 3;     // unread
  int shopAutoShowInterval = 4;  // unread
  float carveRadius = 0.75f;     // world units
  float cutSpeed = 3;            // world units per second along the guide
  float paintRadius = 0.75f;     // world units
  float inputOffset = 0.12f;     // fraction of the screen height the finger point is raised by
  float carveCompleteRatio = 0.99f;
  int paintTextureSize = 512;         // side of the square paint textures, pixels
  float paintSolid = 0.35f;           // unread
  int colorShopAutoShowStart = 1;     // unread
  int colorShopAutoShowInterval = 4;  // unread
  int specialStart = 4;
  int specialInterval = 5;
  float specialCashMult = 2;
  int workshopUpgradeStart = 5;
  int workshopUpgradeInterval = 5;
  BGABForce backgroundABForce = BGABForce::None;
  ShopABForce shopABForce = ShopABForce::None;

  // The asset, loaded on first use and kept by Resources for the life of the
  // app; null (after an error naming the file and the field) when it is
  // missing or malformed. A failed load is tried again on the next call.
  static const GameConfig* TryInstance();
  // The asset. When it cannot be loaded the error is logged and the program
  // stops (std::abort): every reader depends on it and there is no fallback.
  static const GameConfig& Instance();

  // Build-time warning that a forced A/B switch ships: logs an error per
  // forced switch ("Background AB Force: Cartoon", "Shop AB Force: Yes") and
  // returns "GameConfig AB force on build".
  std::string OnPreBuild() const;

  static std::string_view NameOf(BGABForce value);
  static std::string_view NameOf(ShopABForce value);
};

std::span<const engine::EnumName<GameConfig::BGABForce>> AssetEnumNames(GameConfig::BGABForce);
std::span<const engine::EnumName<GameConfig::ShopABForce>> AssetEnumNames(GameConfig::ShopABForce);

// Every field is required, so an asset that misses one names it. Besides the
// types, the radii, the cut speed, the finger offset, the completion ratio
// (0.01..1) and paintTextureSize must lie within the bounds above; the error
// names the file, the field and the bounds.
void ReadAsset(engine::JsonReader& in, GameConfig& out);
