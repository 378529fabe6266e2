/*
 * Applies a workshop level to the list of decorations and reports which of them count as new. Show
 * first switches the objects, noting the earlier state of each shown one, then goes through
 * groupDict and takes the replaced versions out of the result.
 */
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

std::map<WorkshopObject*, bool> WorkshopObjectsHolder::Show(int level) {
  std::map<WorkshopObject*, bool> shown;
  for (int j = 0; j < Count(); ++j) {
    WorkshopObject* object = At(j);
    if (!object) continue;
    if (j < level) {
      // Read before the switch below; afterwards each entry would be false.
      shown[object] = !object->IsOn();
      object->Show();
    } else {
      object->Hide();
    }
  }
  for (const auto& [group, members] : groupDict()) {
    bool highestSeen = false;
    // With members A, B, C of which A and B are on, the backward walk passes over C, keeps B and
    // erases A.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
      WorkshopObject* member = it->get();
      if (!member || !member->IsOn()) {
        if (!highestSeen) continue;  // hidden ones above the highest shown
      } else if (!highestSeen) {
        highestSeen = true;
        continue;
      }
      shown.erase(member);
    }
  }
  return shown;
}
