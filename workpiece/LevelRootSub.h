#pragma once
// LevelRootSub: the base of scene components that live below a level
// instance and need its LevelRoot (the tools, the level marker).
//
// LevelRoot here is the level root as the workpiece layer sees it: the
// values its components read from it and nothing else. The level root proper
// (stage machine, finger routing, interstitials, completion) reaches into
// the services and game layers, which sit above this one, so it cannot live
// here whole. The seam: the full level root is built on this class, either
// by growing it where its members need only this layer and below, or by
// deriving the game's level root from it and keeping these members filled;
// either way a lookup from below (LevelRootSub::levelRoot(),
// GetComponentInParent<LevelRoot>()) finds it. The members are set by
// whoever builds the level (its Setup); they are defaults until then.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class WoodObject;

class LevelRoot : public engine::Behaviour {
 public:
  // Index of the level being played; -1 for a piece with no level behind it.
  int playIndex = -1;
  bool isSpecial = false;
  // The level's workpiece.
  engine::Ref<WoodObject> woodObject;
};

class LevelRootSub : public engine::Behaviour {
 public:
  // The cached root while it lives; otherwise the nearest LevelRoot on this
  // object or its parents (switched-off ones included: a component below a
  // hidden level still belongs to it), cached also when none is found.
  LevelRoot* levelRoot();

 protected:
  // Abstract: only derived components exist.
  LevelRootSub() = default;

 private:
  engine::Ref<LevelRoot> levelRoot_;
};
