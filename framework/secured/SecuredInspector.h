#pragma once
// Editor-side helpers of the secured numbers. The running game never reads
// them: the attribute only keeps what it was made with, and the viewer is a
// scene component whose fields an editor drawer would show.

#include "engine/core/Behaviour.h"

// Marks a secured field for the editor's drawer.
struct SecuredTypeAttribute {
  SecuredTypeAttribute(bool label, bool extraControl) : showLabel(label), showExtraControl(extraControl) {}
  bool showLabel;
  bool showExtraControl;
};

// Previews a value in one of SecuredDouble's unit tables.
class SecuredDoubleUnitViewer : public engine::Behaviour {
 public:
  // Named after the tables' spellings: letter pairs, exponents, short letters.
  enum class Unit { aabb = 0, e = 1, DuTr = 2 };

  double value = 1;
  Unit unitFormat = Unit::aabb;
  double multi = 1000;
};
