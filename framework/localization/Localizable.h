#pragma once
// Localizable: writes translations into members of other components (a
// Text's "text", usually) and writes them again on every language change.
// Each target names a key, a member and a converter; a target that is not
// valid or whose key has no translation is logged and left as it was, and
// the other targets still get theirs.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/events/EventType.h"
#include "framework/binding/DataBinder.h"
#include "framework/binding/DataConverter.h"

class Localizable : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Localizable";
  static constexpr int kListenerPriority = 100;

  struct Target {
    std::string key;
    DataBinder::Member target;
    DataConverter converter;
    engine::Ref<engine::GameObject> gameObject;
  };

  std::vector<Target> targets;

  void Localize();
  // Prepares every target's member again.
  void RebindTarget();

  void Awake() override { RebindTarget(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguageChanged(Vantle::EventType type, std::any data);
};
