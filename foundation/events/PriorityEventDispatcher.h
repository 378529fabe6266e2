#pragma once
// PriorityEventDispatcher<K, T, C>: per key, listeners in ascending priority.
// A handler listens at most once per key; dispatch runs over a copy of the
// list, so changes made by handlers show from the next dispatch.

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Random.h"
#include "foundation/events/PriorityList.h"

namespace detail_dispatch {

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_convertible_v<K, std::string>) {
    return std::string(key);
  } else if constexpr (std::is_arithmetic_v<K>) {
    return std::to_string(key);
  } else {
    return ToString(key);  // found by argument-dependent lookup
  }
}

}  // namespace detail_dispatch

template <class K, class T, class C>
class PriorityEventDispatcher {
 public:
  using Handler = engine::Delegate<void(K, T)>;

  class Listener {
   public:
    explicit Listener(Handler handler, int priority = 0) : priority(priority), handler_(std::move(handler)) {}

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    const Handler& handler() const { return handler_; }

    // Lower priorities sort first. A three-way comparison: a difference of
    // two 32-bit priorities could overflow.
    int CompareTo(const Listener& other) const { return (priority > other.priority) - (priority < other.priority); }
    // Equal when the handlers are; the priority plays no part.
    friend bool operator==(const Listener& a, const Listener& b) { return a.handler_ == b.handler_; }
    std::string ToString() const { return "[Listener: Priority=" + std::to_string(priority) + "]"; }

    int priority;

   private:
    Handler handler_;
  };

  PriorityEventDispatcher() = default;
  virtual ~PriorityEventDispatcher() = default;

  void AddListener(K key, const Handler& handler, int priority = 0) {
    auto it = nameToEvent.find(key);
    if (it != nameToEvent.end()) {
      PruneDead(it->second);
      if (it->second.Exists([&](const Listener& l) { return l.handler() == handler; })) {
        engine::Debug::LogWarning("PriorityEventDispatcher::AddListener : (" + detail_dispatch::KeyText(key) + ", " +
                                  handler.ToString() + ") already added");
        return;
      }
      it->second.Add(Listener(handler, priority));
      return;
    }
    PriorityList<Listener> list;
    list.Add(Listener(handler, priority));
    nameToEvent.emplace(key, std::move(list));
  }

  void RemoveListener(K key, const Handler& handler) {
    auto it = nameToEvent.find(key);
    if (it == nameToEvent.end()) return;
    it->second.RemoveAll([&](const Listener& l) { return l.handler() == handler; });
  }

  void RemoveAllListeners() { nameToEvent.clear(); }

  // While paused, events are dropped, not queued. A handler that throws ends
  // the dispatch; the exception reaches the caller.
  void Dispatch(K key, T data) {
    if (Paused) return;
    auto it = nameToEvent.find(key);
    if (it == nameToEvent.end()) return;
    const PriorityList<Listener> copy = it->second.Copy();
    bool sawDead = false;
    for (const Listener& listener : copy) {
      if (!listener.handler().IsAlive()) {
        sawDead = true;
        continue;
      }
      listener.handler()(key, data);
    }
    if (sawDead) {
      auto again = nameToEvent.find(key);
      if (again != nameToEvent.end()) PruneDead(again->second);
    }
  }

  // The listeners of a key, in call order (empty when none).
  PriorityList<Listener> ListenersOf(K key) const {
    auto it = nameToEvent.find(key);
    return it == nameToEvent.end() ? PriorityList<Listener>() : it->second.Copy();
  }

  // Self-test of the ordering rule (nothing calls it): 100 random priorities.
  static void Test() {
    PriorityList<Listener> list;
    bool allConsistent = true;
    for (int i = 0; i < 100; ++i) {
      list.Add(Listener(Handler(), engine::Random::Range(0, 200)));
      const bool consistent = list.CheckConsistent();
      allConsistent = allConsistent && consistent;
      engine::Debug::Log(std::string("Consistent ? ") + (consistent ? "True" : "False"));
    }
    engine::Debug::Log(std::string(allConsistent ? "True" : "False") + " - " + list.ToString());
  }

  bool Paused = false;

 protected:
  struct KeyHash {
    C comparer;
    std::size_t operator()(const K& key) const { return static_cast<std::size_t>(comparer.GetHashCode(key)); }
  };
  struct KeyEqual {
    C comparer;
    bool operator()(const K& a, const K& b) const { return comparer.Equals(a, b); }
  };

  // One table per dispatcher: a second dispatcher never wipes another's listeners.
  std::unordered_map<K, PriorityList<Listener>, KeyHash, KeyEqual> nameToEvent;

 private:
  // Handlers bound to destroyed objects leave with their objects.
  static void PruneDead(PriorityList<Listener>& list) {
    list.RemoveAll([](const Listener& l) { return !l.handler().IsAlive(); });
  }
};
