#pragma once
// Event<Args...>: a multicast event of delegates, invoked in the order added.
// Invocation runs over a snapshot, so a handler may add or remove handlers
// (the change shows from the next invocation). Handlers whose object was
// destroyed are skipped and dropped.
//
// Handlers that belong to an owner:
//   event.Add(this, &Shop::OnGoldChanged);   // a method; once per owner and method
//   event.Add(this, [this](int gold) {...}); // a callable, for an engine object
//   event.Remove(this, &Shop::OnGoldChanged);
//   event.Remove(this);                      // every handler this owner holds
// A handler of an engine object never runs once the object is destroyed
// (Destroy takes effect at the end of the frame), so a subscriber needs no
// teardown to be safe; one that must stop listening while switched off
// removes itself in OnDisable.

#include <algorithm>
#include <concepts>
#include <memory>
#include <type_traits>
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

  // owner's method; the same method of the same owner is added once. An
  // engine object's method dies with it, also one declared in an interface.
  template <class C, class M>
    requires std::derived_from<C, M>
  void Add(C* owner, void (M::*method)(Args...)) {
    AddOnce(Owned(owner, Handler(static_cast<M*>(owner), method)));
  }
  template <class C, class M>
    requires std::derived_from<C, M>
  void Add(const C* owner, void (M::*method)(Args...) const) {
    AddOnce(Owned(owner, Handler(static_cast<const M*>(owner), method)));
  }
  // A callable that belongs to owner, an engine object: it dies with it. It
  // equals no other handler, so only Remove(owner) takes it away.
  template <class C, class F>
    requires std::derived_from<C, Object> && std::invocable<F&, Args...>
  void Add(const C* owner, F&& callable) {
    if (owner) Add(Handler::FromCallable(owner, std::forward<F>(callable)));
  }

  template <class C, class M>
    requires std::derived_from<C, M>
  void Remove(C* owner, void (M::*method)(Args...)) {
    Remove(Handler(static_cast<M*>(owner), method));
  }
  template <class C, class M>
    requires std::derived_from<C, M>
  void Remove(const C* owner, void (M::*method)(Args...) const) {
    Remove(Handler(static_cast<const M*>(owner), method));
  }
  // Every handler owner holds, methods and callables alike.
  template <class C>
    requires std::is_class_v<C>
  void Remove(const C* owner) {
    const void* identity = detail::IdentityOf(owner);
    if (!identity || !handlers_) return;
    const auto owned = [identity](const Handler& h) { return h.owner() == identity; };
    if (std::none_of(handlers_->begin(), handlers_->end(), owned)) return;
    auto next = Copy();
    std::erase_if(*next, owned);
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
  template <class C>
  static Handler Owned(const C* owner, Handler handler) {
    if constexpr (std::derived_from<C, Object>) handler.DieWith(owner);
    return handler;
  }

  void AddOnce(const Handler& handler) {
    if (!Contains(handler)) Add(handler);
  }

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
