#pragma once
// BindingValue: the dynamic value that data binding passes along: nothing,
// a bool, a 32- or 64-bit integer, a float, a double, a text, a float
// vector or colour, or an object. An object value names its binding type
// and its address; it either refers to an object that lives elsewhere (an
// engine object's reference turns to nothing once it is destroyed) or owns
// a copy (a record read from a getter, such as a masked number).
//
// Values are made and read through BindingRegistry.h (From, Reference,
// Copy, BindingCast), which knows the binding types.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

class BindingType;

struct ObjectValue {
  const BindingType* type = nullptr;  // the object's own type
  void* address = nullptr;            // the object, as that type
  std::shared_ptr<void> owned;        // set when the value owns a copy
  engine::Ref<engine::Object> engineObject;
  bool isEngineObject = false;

  // Null once a referenced engine object has been destroyed.
  void* Address() const { return isEngineObject && !engineObject ? nullptr : address; }
};

class BindingValue {
 public:
  enum class Kind { None, Bool, Int, Long, Float, Double, Text, Vector2, Vector3, Vector4, Color, Object };
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               engine::Vector2, engine::Vector3, engine::Vector4, engine::Color, ObjectValue>;

  BindingValue() = default;
  explicit BindingValue(Storage storage);

  Kind kind() const { return static_cast<Kind>(storage_.index()); }
  // Nothing, or an object reference whose object is gone.
  bool IsNone() const;
  bool IsNumber() const;
  const Storage& storage() const { return storage_; }
  Storage& storage() { return storage_; }

  template <class V>
  const V* Get() const {
    return std::get_if<V>(&storage_);
  }
  const ObjectValue* Object() const { return std::get_if<ObjectValue>(&storage_); }
  // The binding type of what the value holds (a built-in type for the plain
  // kinds), or null for nothing.
  const BindingType* Type() const;
  // The referenced engine object, or null.
  engine::Object* EngineObject() const;

  // The text the value shows: "" for nothing, "True"/"False", numbers in
  // their shortest round-trip form in the C locale, "(x, y, z)" for vectors,
  // an engine object's "name (Type)", another object's type name.
  std::string ToString() const;

  static const char* KindName(Kind kind);

 private:
  Storage storage_;
};
