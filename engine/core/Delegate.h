#pragma once
// Delegate<R(Args...)>: a callable with an identity. Two delegates are equal
// when they call the same method on the same object (or the same free
// function, or are copies of one lambda delegate), which is what "remove
// before add" and duplicate refusal need. A delegate bound to an engine
// object does nothing once that object is destroyed. Its owner is the object
// whose method it calls, or the object a lambda delegate was made for; an
// event removes every handler of one owner by it.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

std::string DemangledName(const std::type_info& type);
std::uint64_t NextDelegateId();

// The bytes of a member-function pointer: comparable across delegate types.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <class M>
MethodKey KeyOf(M method) {
  static_assert(sizeof(M) <= sizeof(MethodKey));
  MethodKey key{};
  std::memcpy(key.data(), &method, sizeof(M));
  return key;
}

template <class C>
const void* IdentityOf(C* target) {
  if constexpr (std::is_polymorphic_v<C>) {
    return dynamic_cast<const void*>(target);
  } else {
    return static_cast<const void*>(target);
  }
}

template <class C>
std::shared_ptr<Lifeline> LifelineOf(C* target) {
  if constexpr (std::is_base_of_v<Object, C>) {
    return target ? static_cast<const Object*>(target)->lifeline() : nullptr;
  } else {
    return nullptr;
  }
}

}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <class C>
  Delegate(C* target, R (C::*method)(Args...))
      : call_([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
        target_(detail::IdentityOf(target)),
        owner_(target_),
        method_(detail::KeyOf(method)),
        methodType_(&typeid(method)),
        life_(detail::LifelineOf(target)),
        text_(detail::DemangledName(typeid(C))) {}

  template <class C>
  Delegate(const C* target, R (C::*method)(Args...) const)
      : call_([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
        target_(detail::IdentityOf(target)),
        owner_(target_),
        method_(detail::KeyOf(method)),
        methodType_(&typeid(method)),
        life_(detail::LifelineOf(const_cast<C*>(target))),
        text_(detail::DemangledName(typeid(C))) {}

  Delegate(R (*function)(Args...))
      : call_(function), method_(detail::KeyOf(function)), methodType_(&typeid(function)), text_("function") {}

  // A lambda delegate: equal only to its own copies.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...>>>
  static Delegate FromCallable(F&& callable) {
    Delegate d;
    d.call_ = std::function<R(Args...)>(std::forward<F>(callable));
    d.uniqueId_ = detail::NextDelegateId();
    d.text_ = "lambda";
    return d;
  }

  // A lambda delegate that belongs to an engine object: it dies with it.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...>>>
  static Delegate FromCallable(const Object* owner, F&& callable) {
    Delegate d = FromCallable(std::forward<F>(callable));
    if (owner) {
      d.life_ = owner->lifeline();
      d.owner_ = detail::IdentityOf(owner);
    }
    return d;
  }

  // From now on the delegate does nothing once object is destroyed: for a
  // method declared in a base that is no engine object (an interface) of
  // a target that is one.
  void DieWith(const Object* object) {
    if (object) life_ = object->lifeline();
  }

  // Calls the target; a delegate whose object is gone, or an empty one, does nothing.
  R operator()(Args... args) const {
    if (!IsCallable()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return call_(std::forward<Args>(args)...);
  }

  bool IsCallable() const { return static_cast<bool>(call_) && (!life_ || life_->alive); }
  // False once the object it was bound to has been destroyed.
  bool IsAlive() const { return !life_ || life_->alive; }
  explicit operator bool() const { return static_cast<bool>(call_); }
  const void* target() const { return target_; }
  // The object the delegate belongs to (the whole object, whichever base it
  // was given as), or null for a free function or an unowned lambda.
  const void* owner() const { return owner_; }
  // A readable text for log lines: the target's type, or "function" / "lambda".
  const std::string& ToString() const { return text_; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.uniqueId_ != 0 || b.uniqueId_ != 0) return a.uniqueId_ == b.uniqueId_;
    if (!a.call_ || !b.call_) return !a.call_ && !b.call_;
    return a.target_ == b.target_ && a.method_ == b.method_ && a.methodType_ && b.methodType_ &&
           *a.methodType_ == *b.methodType_;
  }

 private:
  std::function<R(Args...)> call_;
  const void* target_ = nullptr;
  const void* owner_ = nullptr;
  detail::MethodKey method_{};
  const std::type_info* methodType_ = nullptr;
  std::uint64_t uniqueId_ = 0;
  std::shared_ptr<Lifeline> life_;
  std::string text_;
};

}  // namespace engine
