#pragma once
// Event<Args...>: a multicast event of delegates, invoked in the order added.
// Invocation runs over a snapshot, so a handler may add or remove handlers
// (the change shows from the next invocation). Handlers whose object was
// destroyed are skipped and dropped.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  void Add(const Handler& handler) {
    if (!handler) return;
    auto next = Copy();
    next->push_back(handler);
    handlers_ = std::move(next);
  }

  // Removes the last handler equal to this one, as a multicast "-=" does.
  void Remove(const Handler& handler) {
    if (!handlers_) return;
    auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (it == handlers_->rend()) return;
    auto next = Copy();
    next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
    handlers_ = std::move(next);
  }

  void operator+=(const Handler& handler) { Add(handler); }
  void operator-=(const Handler& handler) { Remove(handler); }

  void Clear() { handlers_.reset(); }

  bool Contains(const Handler& handler) const {
    return handlers_ && std::find(handlers_->begin(), handlers_->end(), handler) != handlers_->end();
  }

  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    const std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
    if (!snapshot) return;
    bool sawDead = false;
    for (const Handler& h : *snapshot) {
      if (!h.IsAlive()) {
        sawDead = true;
        continue;
      }
      h(args...);
    }
    if (sawDead) PruneDead();
  }

  void operator()(Args... args) { Invoke(args...); }

 private:
  std::shared_ptr<std::vector<Handler>> Copy() const {
    return handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_) : std::make_shared<std::vector<Handler>>();
  }

  void PruneDead() {
    if (!handlers_) return;
    auto next = Copy();
    std::erase_if(*next, [](const Handler& h) { return !h.IsAlive(); });
    handlers_ = std::move(next);
  }

  std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace engine
