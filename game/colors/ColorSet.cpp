/*
 * Reads a colour set from its asset and keeps its ownership in the preferences. HadBought and
 * SetHadBought share OwnershipKey, so a purchase is found again only while the set's id stays the
 * same.
 */
#include "game/colors/ColorSet.h"

#include <cmath>

#include "framework/settings/Settings.h"

std::string ColorSet::OwnershipKey() const { return std::string(colorKey) + id; }

std::string ColorSet::NameKey() const { return std::string(nameKeyPrefix) + id; }

bool ColorSet::HadBought() const { return Vantle::Settings::PrefsGetBool(OwnershipKey()); }

void ColorSet::SetHadBought(bool value) const { Vantle::Settings::PrefsSetBool(OwnershipKey(), value); }

void ColorSet::SetupIndex() {
  for (std::size_t i = 0; i < colorDatas.size(); ++i) colorDatas[i].DataIndex = static_cast<int>(i);
}

void ReadAsset(engine::JsonReader& in, ColorSet& out) {
  in.Field("nameSet", out.nameSet);
  in.Field("id", out.id);
  // The id is the set's ownership entry: an empty one would be shared by
  // every set that lacks one.
  if (out.id.empty()) in.Member("id").Fail("must not be empty");
  // Read as a plain double, so the range check runs before the value goes into the SecuredDouble.
  double cost = 0;
  in.Field("cost", cost);
  // Infinity would pass cost >= 0, hence isfinite; a cost of 0 is accepted.
  if (!(std::isfinite(cost) && cost >= 0)) in.Member("cost").Fail("must be a finite number, 0 or more");
  out.cost = cost;
  in.FieldNonEmpty("colorDatas", out.colorDatas);
}
