#pragma once
// A dispatcher keyed by text, with combined callbacks per event name.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace TarsinExtra {

class EventDispatcher {
 public:
  using Action = engine::Delegate<void(std::string, std::any)>;

  static EventDispatcher& Instance();

  void AddListener(const std::string& evt, const Action& action);
  void RemoveListener(const std::string& evt, const Action& action);
  // Removes every callback bound to `caller`, from `evt` or, when `evt` is
  // empty, from every event; an event left without callbacks is removed.
  template <class C>
  void RemoveAllListeners(C* caller, const std::string& evt = {}) {
    RemoveAllOf(engine::detail::IdentityOf(caller), evt);
  }
  void Dispatch(const std::string& evt, const std::any& data);

  bool HasEvent(const std::string& evt) const { return dict.count(evt) > 0; }
  void Reset() { dict.clear(); }

 private:
  void RemoveAllOf(const void* caller, const std::string& evt);

  std::map<std::string, std::vector<Action>> dict;
};

}  // namespace TarsinExtra
