#pragma once
// LevelRootSub: the base of scene components that live below a level
// instance and need its level root (the tools, the floor, the level markers).
//
// LevelRootBase is the level root as the workpiece layer sees it: the
// values its components read from it and nothing else. The level root proper
// (LevelRoot in game/level: stage machine, finger routing, interstitials,
// completion) reaches into the services and game layers, which sit above
// this one, so it derives from this class and keeps these members filled; a
// lookup from below (LevelRootSub::levelRoot(),
// GetComponentInParent<LevelRootBase>()) finds it, as it finds a bare
// LevelRootBase where a piece is played without the game (the workpiece
// scene). The members are set by whoever builds the level (its Setup); they
// are defaults until then.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class WoodObject;

class LevelRootBase : public engine::Behaviour {
 public:
  // Index of the level being played; -1 for a piece with no level behind it.
  int playIndex = -1;
  bool isSpecial = false;
  // The level's workpiece.
  engine::Ref<WoodObject> woodObject;
};

class LevelRootSub : public engine::Behaviour {
 public:
  // The cached root while it lives; otherwise the nearest LevelRootBase on this
  // object or its parents (switched-off ones included: a component below a
  // hidden level still belongs to it), cached also when none is found.
  LevelRootBase* levelRoot();

 protected:
  // Abstract: only derived components exist.
  LevelRootSub() = default;

 private:
  engine::Ref<LevelRootBase> levelRoot_;
};
