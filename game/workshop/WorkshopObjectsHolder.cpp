#include "game/workshop/WorkshopObjectsHolder.h"

WorkshopObject* WorkshopObjectsHolder::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return objects[static_cast<std::size_t>(index)].get();
}

const WorkshopObjectsHolder::GroupDict& WorkshopObjectsHolder::groupDict() {
  if (groupDictBuilt_) return groupDict_;
  groupDictBuilt_ = true;
  for (const engine::Ref<WorkshopObject>& ref : objects) {
    WorkshopObject* object = ref.get();
    if (!object) continue;
    if (const WorkshopObjectGroup* group = object->group.get()) groupDict_[group].push_back(ref);
  }
  return groupDict_;
}
