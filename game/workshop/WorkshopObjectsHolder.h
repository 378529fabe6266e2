#pragma once
// WorkshopObjectsHolder: the workshop's decorations in upgrade order; the
// workshop level is how many of them, from the first, are shown.

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/workshop/WorkshopObject.h"

class WorkshopObjectsHolder : public engine::Behaviour {
 public:
  // Keys only identify a group; the members are handles, so a destroyed one
  // reads as null rather than dangling.
  using GroupDict = std::map<const WorkshopObjectGroup*, std::vector<engine::Ref<WorkshopObject>>>;

  std::vector<engine::Ref<WorkshopObject>> objects;  // in upgrade order

  int Count() const { return static_cast<int>(objects.size()); }
  // The object at index, null past either end (or when it was destroyed).
  WorkshopObject* At(int index) const;

  // Shows the first `level` objects and hides the rest. The map holds, for
  // each shown object, whether it was off before (true = just switched on);
  // within a group only its highest shown member stays in the map, since
  // the others are older versions that it replaces.
  std::map<WorkshopObject*, bool> Show(int level);

  // Each group's members in list order, built on first use from the objects
  // that have a group; the list is authored once, on the template.
  const GroupDict& groupDict();

 private:
  GroupDict groupDict_;
  bool groupDictBuilt_ = false;
};
