#pragma once
// What a tween is known by. A TweenId names tweens for Kill and friends: an
// object (by identity), an int or a text. A TweenTarget is the object a tween
// animates. When either names an engine object, the tween belongs to it and
// dies with it, so none of its callbacks ever runs after that object is gone.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
template <class T>
const void* TweenIdentityOf(const T* object) {
  if constexpr (std::is_polymorphic_v<T>) {
    return object ? dynamic_cast<const void*>(object) : nullptr;
  } else {
    return static_cast<const void*>(object);
  }
}

template <class T>
std::shared_ptr<Lifeline> TweenLifelineOf(const T* object) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return object ? static_cast<const Object*>(object)->lifeline() : nullptr;
  } else {
    return nullptr;
  }
}
}  // namespace detail

class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  template <class T>
  TweenTarget(const T* object)  // NOLINT(google-explicit-constructor)
      : identity_(detail::TweenIdentityOf(object)), life_(detail::TweenLifelineOf(object)) {}

  bool empty() const { return identity_ == nullptr; }
  const void* identity() const { return identity_; }
  // False once the engine object it names has been destroyed.
  bool alive() const { return !life_ || life_->alive; }

  friend bool operator==(const TweenTarget& a, const TweenTarget& b) { return a.identity_ == b.identity_; }

 private:
  const void* identity_ = nullptr;
  std::shared_ptr<Lifeline> life_;
};

class TweenId {
 public:
  enum class Kind { None, Object, Int, Text };

  TweenId() = default;
  TweenId(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  template <class T>
  TweenId(const T* object)  // NOLINT(google-explicit-constructor)
      : kind_(object ? Kind::Object : Kind::None),
        identity_(detail::TweenIdentityOf(object)),
        life_(detail::TweenLifelineOf(object)) {}
  TweenId(int number) : kind_(Kind::Int), number_(number) {}  // NOLINT(google-explicit-constructor)
  TweenId(const char* text) : TweenId(std::string_view(text ? text : "")) {}  // NOLINT
  TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}  // NOLINT(google-explicit-constructor)
  TweenId(const std::string& text) : kind_(Kind::Text), text_(text) {}  // NOLINT(google-explicit-constructor)

  Kind kind() const { return kind_; }
  bool empty() const { return kind_ == Kind::None; }
  bool alive() const { return !life_ || life_->alive; }

  friend bool operator==(const TweenId& a, const TweenId& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::None: return true;
      case Kind::Object: return a.identity_ == b.identity_;
      case Kind::Int: return a.number_ == b.number_;
      case Kind::Text: return a.text_ == b.text_;
    }
    return false;
  }

 private:
  Kind kind_ = Kind::None;
  const void* identity_ = nullptr;
  int number_ = 0;
  std::string text_;
  std::shared_ptr<Lifeline> life_;
};

}  // namespace engine
