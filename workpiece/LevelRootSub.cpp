/*
 * Finds a component's level root on demand, searching again whenever no live one is cached.
 */
#include "workpiece/LevelRootSub.h"

#include "engine/core/GameObject.h"

LevelRootBase* LevelRootSub::levelRoot() {
  if (LevelRootBase* cached = levelRoot_.get()) return cached;
  levelRoot_ = gameObject() ? gameObject()->GetComponentInParent<LevelRootBase>(true) : nullptr;
  return levelRoot_.get();
}
