#pragma once
// Ref<T>: a weak handle to an engine object. It reads null once the object
// is destroyed, so no code ever reaches a dead object through it.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = static_cast<const Object*>(object)->lifeline();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  // Two handles are equal when they name the same live object, or are both null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<Lifeline> life_;
  T* ptr_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

// Casts a handle down; null when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
  return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace engine
