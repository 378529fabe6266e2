#pragma once
// BindingData: a constant value written in scene data, kept as text (or an
// asset) and read as its kind: a float or int parsed in the C locale (0 when
// it does not parse), a bool that is true only for "1", vectors and colours
// in the vector text "x|y|z".

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/binding/BindingValue.h"

class BindingData {
 public:
  enum class Kind {
    Text = 0,
    Asset = 1,
    Float = 2,
    Vector2 = 3,
    Vector3 = 4,
    Vector4 = 5,
    Color = 6,
    Bool = 7,
    Int = 8
  };

  Kind kind = Kind::Text;
  std::string text;
  engine::Ref<engine::Object> asset;

  BindingValue Value() const;
  BindingData Clone() const { return *this; }
  void CopyFrom(const BindingData& other);
};
