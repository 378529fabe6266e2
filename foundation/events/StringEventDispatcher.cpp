/*
 * Keeps callbacks by event name in the order they were added and runs them synchronously. Both
 * removal methods erase a name whose list has become empty.
 */
#include "foundation/events/StringEventDispatcher.h"

#include <algorithm>

namespace TarsinExtra {

EventDispatcher& EventDispatcher::Instance() {
  static EventDispatcher instance;
  return instance;
}

// Duplicates are kept: an action added twice runs twice and takes two RemoveListener calls to
// clear.
void EventDispatcher::AddListener(const std::string& evt, const Action& action) { dict[evt].push_back(action); }

void EventDispatcher::RemoveListener(const std::string& evt, const Action& action) {
  auto it = dict.find(evt);
  if (it == dict.end()) return;
  auto& actions = it->second;
  // Like removing from a combined callback: the last equal one goes.
  auto found = std::find(actions.rbegin(), actions.rend(), action);
  // A reverse iterator's base lies one past its element, hence the step: removing A from A, B, A
  // erases index 2 and leaves A, B.
  if (found != actions.rend()) actions.erase(std::next(found).base());
  if (actions.empty()) dict.erase(it);
}

void EventDispatcher::RemoveAllOf(const void* caller, const std::string& evt) {
  auto strip = [caller](std::vector<Action>& actions) {
    std::erase_if(actions, [caller](const Action& a) { return a.target() == caller; });
  };
  // An empty name means the caller is stripped from every event.
  if (!evt.empty()) {
    auto it = dict.find(evt);
    if (it == dict.end()) return;
    strip(it->second);
    if (it->second.empty()) dict.erase(it);
    return;
  }
  for (auto it = dict.begin(); it != dict.end();) {
    strip(it->second);
    it = it->second.empty() ? dict.erase(it) : std::next(it);
  }
}

void EventDispatcher::Dispatch(const std::string& evt, const std::any& data) {
  auto it = dict.find(evt);
  if (it == dict.end()) return;
  // Runs over a copy, so callbacks may add or remove listeners; one removed midway is still called
  // this time.
  const std::vector<Action> actions = it->second;
  for (const Action& a : actions) a(evt, data);
}

}  // namespace TarsinExtra
