#pragma once
// WorkshopObject: one decoration of the workshop room, shown once the
// workshop level has reached it. Objects of one WorkshopObjectGroup are
// versions of one decoration (a better lamp replaces the old one), so only
// the highest shown member of a group counts as new.
//
// WorkshopObjectGroup has no members: its object only serves as the key
// that ties the members of a group together.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class WorkshopObjectGroup : public engine::Behaviour {};

class WorkshopObject : public engine::Behaviour {
 public:
  engine::Ref<WorkshopObjectGroup> group;  // optional
  engine::Ref<engine::Sprite> icon;        // shown by the upgrade popup

  // Its own object is switched on (parents not counted).
  bool IsOn() const;
  void Show();
  void Hide();
};
