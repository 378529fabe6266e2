#include "workpiece/LevelRootSub.h"

#include "engine/core/GameObject.h"

LevelRoot* LevelRootSub::levelRoot() {
  if (LevelRoot* cached = levelRoot_.get()) return cached;
  levelRoot_ = gameObject() ? gameObject()->GetComponentInParent<LevelRoot>(true) : nullptr;
  return levelRoot_.get();
}
