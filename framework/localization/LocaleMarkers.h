#pragma once
// Editor marks for locale keys and categories, and a component that does
// nothing: kept so scenes built for the editing tools stay buildable. None
// of them has any effect at run time.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class LocaleListener : public engine::Behaviour {};

struct LocaleCategoryAttribute {
  static constexpr engine::Color DefaultColor{1, 1, 1, 1};
  bool editable = false;
  float labelWidth = -1;
};

struct LocaleKeyAttribute {
  static constexpr engine::Color DefaultColor{1, 1, 1, 1};
  bool editable = false;
  float labelWidth = -1;
};
