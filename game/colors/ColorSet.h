#pragma once
// ColorSet: one pack of paint colours. The first set of the catalogue is the
// default set, usable from the start; the others are bought in the colour
// shop. Ownership is the bool preference entry colorKey + id ("1"/"0",
// false when missing), written through Vantle::Settings.

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "framework/secured/SecuredDouble.h"
#include "game/colors/ColorData.h"

class ColorSet {
 public:
  static constexpr std::string_view colorKey = "ColorSet_";
  // The translation table's keys of the sets' names: this + id.
  static constexpr std::string_view nameKeyPrefix = "ColorSets/";

  std::string nameSet;  // shown, and reported to analytics
  std::string id;       // the key of the ownership entry
  SecuredDouble cost;   // gold price in the colour shop
  std::vector<ColorData> colorDatas;

  // Set on the first set of the catalogue when it is loaded; never in the asset.
  bool IsDefault() const { return isDefault_; }
  void SetIsDefault(bool value) { isDefault_ = value; }

  // "ColorSet_" + id.
  std::string OwnershipKey() const;
  // The key of the set's shown name ("ColorSets/" + id); nameSet is the
  // English text and the name reported to analytics.
  std::string NameKey() const;
  bool HadBought() const;
  void SetHadBought(bool value) const;
  // The default set, or a bought one.
  bool CanUse() const { return IsDefault() || HadBought(); }

  // Numbers the colours 0, 1, 2, ... in array order.
  void SetupIndex();

 private:
  bool isDefault_ = false;
};

// Fields "nameSet", "id" (not empty), "cost" (plain, finite, not negative)
// and "colorDatas" (not empty).
void ReadAsset(engine::JsonReader& in, ColorSet& out);
