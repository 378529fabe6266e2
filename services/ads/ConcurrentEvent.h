#pragma once
// ConcurrentEvent<Args...>: a multicast event whose handler list may be
// changed from any thread. The list is an immutable snapshot behind an
// atomic pointer: adding or removing builds a new list and swaps it in with
// a compare-and-swap, retrying when another thread got there first, so no
// lock is taken and an Invoke in progress keeps the list it started with.
// Invoke itself is meant for one thread (the main thread).
//
// Trap: the swaps use the free atomic shared_ptr functions, not
// std::atomic<std::shared_ptr>. This standard library's atomic<shared_ptr>
// releases its internal lock with relaxed order after a load, which
// ThreadSanitizer rightly reports as a race on the stored pointer.

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

template <class... Args>
class ConcurrentEvent {
 public:
  using Handler = engine::Delegate<void(Args...)>;
  using List = std::vector<Handler>;

  ConcurrentEvent() = default;
  ConcurrentEvent(const ConcurrentEvent&) = delete;
  ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

  void Add(const Handler& handler) {
    if (!handler) return;
    Update([&](List& list) {
      list.push_back(handler);
      return true;
    });
  }

  // Removes the last handler equal to this one.
  void Remove(const Handler& handler) {
    Update([&](List& list) {
      auto it = std::find(list.rbegin(), list.rend(), handler);
      if (it == list.rend()) return false;
      list.erase(std::next(it).base());
      return true;
    });
  }

  void operator+=(const Handler& handler) { Add(handler); }
  void operator-=(const Handler& handler) { Remove(handler); }

  void Clear() { std::atomic_store(&handlers_, std::shared_ptr<const List>()); }

  std::size_t Count() const {
    const std::shared_ptr<const List> snapshot = std::atomic_load(&handlers_);
    return snapshot ? snapshot->size() : 0;
  }
  bool Empty() const { return Count() == 0; }
  bool Contains(const Handler& handler) const {
    const std::shared_ptr<const List> snapshot = std::atomic_load(&handlers_);
    return snapshot && std::find(snapshot->begin(), snapshot->end(), handler) != snapshot->end();
  }

  // Calls every live handler in the order added; handlers whose object is
  // gone are skipped.
  void Invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = std::atomic_load(&handlers_);
    if (!snapshot) return;
    for (const Handler& h : *snapshot) {
      if (h.IsAlive()) h(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  // change edits a copy of the current list and says whether it changed it.
  template <class Change>
  void Update(Change change) {
    std::shared_ptr<const List> current = std::atomic_load(&handlers_);
    for (;;) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      if (!change(*next)) return;
      std::erase_if(*next, [](const Handler& h) { return !h.IsAlive(); });
      std::shared_ptr<const List> replacement = std::move(next);
      // On failure current is reloaded and the change is made again on it.
      if (std::atomic_compare_exchange_weak(&handlers_, &current, replacement)) return;
    }
  }

  std::shared_ptr<const List> handlers_;
};
