#pragma once
// BindingRegistry: the member tables of the bound types, built on first use
// from each type's description, and the conversions between C++ values and
// BindingValue. Main thread only.
//
// A type describes itself with a static member
//   static void DescribeBinding(BindingTypeBuilder<MyType>& type) {
//     type.Base<engine::Behaviour>()
//         .Field("count", &MyType::count)
//         .Property("Title", &MyType::Title, &MyType::SetTitle)
//         .Method("Refresh", &MyType::Refresh)
//         .StaticField("Limit", &MyType::Limit);
//   }
// and a type that cannot be edited by a BindingDescription specialisation
// declared below (the engine's objects, the masked numbers). Either must be
// visible wherever the type's table is asked for, or that use does not
// compile: a table never silently lacks its members.
//
// Built-in types stand for the plain value kinds: "Boolean", "Int32",
// "Int64", "Single", "Double", "String" (with Length), "Vector2" ...
// "Vector4" and "Color" (with their component fields), "Object" (a dynamic
// value) and "Void" (a method's missing result).
//
// Values of a member's type convert to BindingValue and back (From, Cast):
// a write takes the value's own type or a widening of a number (int to
// long, float or double; long to float or double; float to double); an
// object takes an object of its type or of a type derived from it; nothing
// writes the type's default (0, "", null). Anything else is refused.
//
// Whose table: a reference names the table of the pointer's type, so a
// member lookup on it never depends on which tables happen to be built;
// pass the object as its own class to reach that class's members. Reading
// an engine object back as a pointer (Cast<Sprite*>) asks the object
// itself, so an asset referenced as a plain engine object still writes into
// a member of its own class.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Delegate.h"
#include "foundation/logging/TypeName.h"
#include "framework/binding/BindingType.h"

template <class T>
class BindingTypeBuilder;

// Specialised (with `static void Describe(BindingTypeBuilder<T>&)`) for
// types that cannot hold their own description.
template <class T>
struct BindingDescription;

template <class T>
concept DescribedByMember = requires(BindingTypeBuilder<T>& type) {
  T::DescribeBinding(type);
};
template <class T>
concept DescribedBySpecialisation = requires(BindingTypeBuilder<T>& type) {
  BindingDescription<T>::Describe(type);
};
template <class T>
concept BindingDescribed = DescribedByMember<T> || DescribedBySpecialisation<T>;

namespace engine {
class Object;
class GameObject;
class Component;
class Behaviour;
class Graphic;
class Text;
class Image;
class Sprite;
class Texture2D;
}  // namespace engine
class SecuredDouble;
class SecuredInt;
class SecuredLong;

#define WOODPIECE_BINDING_DESCRIPTION(Type)               \
  template <>                                             \
  struct BindingDescription<Type> {                       \
    static void Describe(BindingTypeBuilder<Type>& type); \
  }

// Described in BindingDescriptions.cpp.
WOODPIECE_BINDING_DESCRIPTION(engine::Object);
WOODPIECE_BINDING_DESCRIPTION(engine::GameObject);
WOODPIECE_BINDING_DESCRIPTION(engine::Component);
WOODPIECE_BINDING_DESCRIPTION(engine::Behaviour);
WOODPIECE_BINDING_DESCRIPTION(engine::Graphic);
WOODPIECE_BINDING_DESCRIPTION(engine::Text);
WOODPIECE_BINDING_DESCRIPTION(engine::Image);
WOODPIECE_BINDING_DESCRIPTION(engine::Sprite);
WOODPIECE_BINDING_DESCRIPTION(engine::Texture2D);
WOODPIECE_BINDING_DESCRIPTION(SecuredDouble);
WOODPIECE_BINDING_DESCRIPTION(SecuredInt);
WOODPIECE_BINDING_DESCRIPTION(SecuredLong);

namespace binding_detail {

template <class V>
struct Builtin {
  static constexpr bool known = false;
};
template <class V, BindingValue::Kind K>
struct BuiltinOf {
  static constexpr bool known = true;
  static constexpr BindingValue::Kind kind = K;
};
template <>
struct Builtin<bool> : BuiltinOf<bool, BindingValue::Kind::Bool> {};
template <>
struct Builtin<std::int32_t> : BuiltinOf<std::int32_t, BindingValue::Kind::Int> {};
template <>
struct Builtin<std::int64_t> : BuiltinOf<std::int64_t, BindingValue::Kind::Long> {};
template <>
struct Builtin<float> : BuiltinOf<float, BindingValue::Kind::Float> {};
template <>
struct Builtin<double> : BuiltinOf<double, BindingValue::Kind::Double> {};
template <>
struct Builtin<std::string> : BuiltinOf<std::string, BindingValue::Kind::Text> {};
template <>
struct Builtin<engine::Vector2> : BuiltinOf<engine::Vector2, BindingValue::Kind::Vector2> {};
template <>
struct Builtin<engine::Vector3> : BuiltinOf<engine::Vector3, BindingValue::Kind::Vector3> {};
template <>
struct Builtin<engine::Vector4> : BuiltinOf<engine::Vector4, BindingValue::Kind::Vector4> {};
template <>
struct Builtin<engine::Color> : BuiltinOf<engine::Color, BindingValue::Kind::Color> {};

template <class V>
concept BuiltinValue = Builtin<V>::known;

template <class V>
struct Pointee {
  static constexpr bool known = false;
};
template <class U>
struct Pointee<U*> {
  static constexpr bool known = true;
  using type = U;
};
template <class U>
struct Pointee<engine::Ref<U>> {
  static constexpr bool known = true;
  using type = U;
};
template <class U>
struct Pointee<std::shared_ptr<U>> {
  static constexpr bool known = true;
  using type = U;
};

template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <class V>
using Plain = std::decay_t<V>;

}  // namespace binding_detail

class BindingRegistry {
 public:
  // The table of T, built on first use.
  template <class T>
  static const BindingType& Of();
  // The built-in type of a value kind; None gives "Void", Object the dynamic "Object".
  static const BindingType& Builtin(BindingValue::Kind kind);
  // A table built earlier for this C++ type, or null.
  static const BindingType* Find(std::type_index type);

  // The binding type of values of V (what a member of type V holds).
  template <class V>
  static const BindingType& ValueTypeOf();

  // A reference to object (nothing for null). The object must outlive every
  // use, except an engine object, whose reference turns to nothing.
  template <class T>
  static BindingValue Reference(T* object);
  // A value that owns a copy of value.
  template <class T>
  static BindingValue Copy(T value);
  // The value of a member of type V.
  template <class V>
  static BindingValue From(V&& value);
  // The value as a V for writing into a member of type V; empty when it does not convert.
  template <class V>
  static std::optional<V> Cast(const BindingValue& value);

 private:
  static BindingType* Lookup(std::type_index type);
  static BindingType& Add(std::type_index type, std::string name);

  template <class T>
  static std::string NameOf() {
    if constexpr (TarsinExtra::NamedType<T>) {
      return std::string(TarsinExtra::TypeName<T>());
    } else {
      return engine::detail::DemangledName(typeid(T));
    }
  }
  template <class N>
  static std::optional<N> Number(const BindingValue& value);
};

// Adds the members of T to its table; see BindingRegistry.
template <class T>
class BindingTypeBuilder {
 public:
  explicit BindingTypeBuilder(BindingType& type) : type_(type) {}

  template <class B>
  BindingTypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    type_.base_ = &BindingRegistry::Of<B>();
    type_.toBase_ = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    return *this;
  }

  template <class V>
  BindingTypeBuilder& Field(std::string name, V T::*field) {
    BindingMember& m = Add(std::move(name), MemberKind::Field, false, BindingRegistry::ValueTypeOf<V>());
    m.get = [field](void* self) { return BindingRegistry::From(static_cast<T*>(self)->*field); };
    if constexpr (!std::is_const_v<V>)
      m.set = Setter<V>(m, [field](void* self, V&& v) { static_cast<T*>(self)->*field = std::move(v); });
    return *this;
  }

  template <class V>
  BindingTypeBuilder& StaticField(std::string name, V* field) {
    BindingMember& m = Add(std::move(name), MemberKind::Field, true, BindingRegistry::ValueTypeOf<V>());
    m.get = [field](void*) { return BindingRegistry::From(*field); };
    if constexpr (!std::is_const_v<V>) m.set = Setter<V>(m, [field](void*, V&& v) { *field = std::move(v); });
    return *this;
  }

  template <class R>
  BindingTypeBuilder& Property(std::string name, R (T::*get)() const) {
    BindingMember& m = Add(std::move(name), MemberKind::Property, false, BindingRegistry::ValueTypeOf<R>());
    m.get = [get](void* self) { return BindingRegistry::From((static_cast<T*>(self)->*get)()); };
    return *this;
  }
  template <class R, class V>
  BindingTypeBuilder& Property(std::string name, R (T::*get)() const, void (T::*set)(V)) {
    Property(std::move(name), get);
    using P = binding_detail::Plain<V>;
    BindingMember& m = type_.members_.back();
    m.set = Setter<P>(m, [set](void* self, P&& v) { (static_cast<T*>(self)->*set)(std::move(v)); });
    return *this;
  }
  // A property through functions of the object, for members without an accessor pair.
  template <class V>
  BindingTypeBuilder& Property(std::string name, std::function<V(T&)> get, std::function<void(T&, V)> set = {}) {
    BindingMember& m = Add(std::move(name), MemberKind::Property, false, BindingRegistry::ValueTypeOf<V>());
    m.get = [get](void* self) { return BindingRegistry::From(get(*static_cast<T*>(self))); };
    if (set) m.set = Setter<V>(m, [set](void* self, V&& v) { set(*static_cast<T*>(self), std::move(v)); });
    return *this;
  }

  template <class R>
  BindingTypeBuilder& StaticProperty(std::string name, R (*get)()) {
    BindingMember& m = Add(std::move(name), MemberKind::Property, true, BindingRegistry::ValueTypeOf<R>());
    m.get = [get](void*) { return BindingRegistry::From(get()); };
    return *this;
  }
  template <class R, class V>
  BindingTypeBuilder& StaticProperty(std::string name, R (*get)(), void (*set)(V)) {
    StaticProperty(std::move(name), get);
    using P = binding_detail::Plain<V>;
    BindingMember& m = type_.members_.back();
    m.set = Setter<P>(m, [set](void*, P&& v) { set(std::move(v)); });
    return *this;
  }

  template <class R>
  BindingTypeBuilder& Method(std::string name, R (T::*method)()) {
    return Method0<R>(std::move(name), false, [method](void* self) { return (static_cast<T*>(self)->*method)(); });
  }
  template <class R>
  BindingTypeBuilder& Method(std::string name, R (T::*method)() const) {
    return Method0<R>(std::move(name), false, [method](void* self) { return (static_cast<T*>(self)->*method)(); });
  }
  template <class R, class A>
  BindingTypeBuilder& Method(std::string name, R (T::*method)(A)) {
    using P = binding_detail::Plain<A>;
    return Method1<R, P>(std::move(name), false,
                         [method](void* self, P&& a) { (static_cast<T*>(self)->*method)(std::move(a)); });
  }
  template <class R, class A>
  BindingTypeBuilder& Method(std::string name, R (T::*method)(A) const) {
    using P = binding_detail::Plain<A>;
    return Method1<R, P>(std::move(name), false,
                         [method](void* self, P&& a) { (static_cast<T*>(self)->*method)(std::move(a)); });
  }
  template <class R>
  BindingTypeBuilder& StaticMethod(std::string name, R (*method)()) {
    return Method0<R>(std::move(name), true, [method](void*) { return method(); });
  }
  template <class R, class A>
  BindingTypeBuilder& StaticMethod(std::string name, R (*method)(A)) {
    using P = binding_detail::Plain<A>;
    return Method1<R, P>(std::move(name), true, [method](void*, P&& a) { method(std::move(a)); });
  }

  // Marks the member added last as offered for binding.
  BindingTypeBuilder& BinderValue() {
    if (!type_.members_.empty()) type_.members_.back().binderValue = true;
    return *this;
  }

 private:
  BindingMember& Add(std::string name, MemberKind kind, bool isStatic, const BindingType& valueType) {
    BindingMember& m = type_.members_.emplace_back();
    m.name = std::move(name);
    m.kind = kind;
    m.isStatic = isStatic;
    m.declaringType = &type_;
    m.valueType = &valueType;
    return m;
  }

  // The write of a member of type V: converts, then stores.
  template <class V, class Store>
  static std::function<std::string(void*, const BindingValue&)> Setter(const BindingMember& m, Store store) {
    const BindingType* valueType = m.valueType;
    return [store, valueType](void* self, const BindingValue& value) -> std::string {
      std::optional<V> converted = BindingRegistry::Cast<V>(value);
      if (!converted) {
        const BindingType* given = value.Type();
        return "a value of type " + (given ? given->name() : std::string("none")) + " does not convert to " +
               valueType->name();
      }
      store(self, std::move(*converted));
      return {};
    };
  }

  template <class R, class Call>
  BindingTypeBuilder& Method0(std::string name, bool isStatic, Call call) {
    BindingMember& m = Add(std::move(name), MemberKind::Method, isStatic, BindingRegistry::ValueTypeOf<R>());
    m.get = [call](void* self) -> BindingValue {
      if constexpr (std::is_void_v<R>) {
        call(self);
        return {};
      } else {
        return BindingRegistry::From(call(self));
      }
    };
    return *this;
  }

  template <class R, class P, class Call>
  BindingTypeBuilder& Method1(std::string name, bool isStatic, Call call) {
    BindingMember& m = Add(std::move(name), MemberKind::Method, isStatic, BindingRegistry::ValueTypeOf<R>());
    m.parameterCount = 1;
    m.set = Setter<P>(m, call);
    return *this;
  }

  BindingType& type_;
};

// ---- BindingRegistry templates ----

template <class T>
const BindingType& BindingRegistry::Of() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_void_v<U>) {
    return Builtin(BindingValue::Kind::None);
  } else if constexpr (std::is_same_v<U, BindingValue>) {
    return Builtin(BindingValue::Kind::Object);
  } else if constexpr (binding_detail::BuiltinValue<U>) {
    return Builtin(binding_detail::Builtin<U>::kind);
  } else {
    static_assert(BindingDescribed<U>,
                  "this type has no binding description: give it a static DescribeBinding(BindingTypeBuilder<T>&)");
    if (BindingType* known = Lookup(typeid(U))) return *known;
    // Added before it is described, so a member of its own type finds it.
    BindingType& type = Add(typeid(U), NameOf<U>());
    BindingTypeBuilder<U> builder(type);
    if constexpr (DescribedBySpecialisation<U>) {
      BindingDescription<U>::Describe(builder);
    } else {
      U::DescribeBinding(builder);
    }
    return type;
  }
}

template <class V>
const BindingType& BindingRegistry::ValueTypeOf() {
  using P = binding_detail::Plain<V>;
  if constexpr (std::is_same_v<P, std::string_view> || std::is_same_v<P, const char*>) {
    return Builtin(BindingValue::Kind::Text);
  } else if constexpr (binding_detail::Pointee<P>::known) {
    return Of<typename binding_detail::Pointee<P>::type>();
  } else if constexpr (binding_detail::IsOptional<P>::value) {
    return ValueTypeOf<typename P::value_type>();
  } else {
    return Of<P>();
  }
}

template <class T>
BindingValue BindingRegistry::Reference(T* object) {
  if (!object) return {};
  using U = std::remove_cv_t<T>;
  U* mutableObject = const_cast<U*>(object);
  ObjectValue value;
  value.type = &Of<U>();
  value.address = mutableObject;
  if constexpr (std::is_base_of_v<engine::Object, U>) {
    value.engineObject = engine::Ref<engine::Object>(mutableObject);
    value.isEngineObject = true;
  }
  return BindingValue(BindingValue::Storage(std::move(value)));
}

template <class T>
BindingValue BindingRegistry::Copy(T value) {
  static_assert(!std::is_base_of_v<engine::Object, T>, "engine objects are referenced, never copied");
  auto owned = std::make_shared<T>(std::move(value));
  ObjectValue object;
  object.type = &Of<T>();
  object.address = owned.get();
  object.owned = std::move(owned);
  return BindingValue(BindingValue::Storage(std::move(object)));
}

template <class V>
BindingValue BindingRegistry::From(V&& value) {
  using P = binding_detail::Plain<V>;
  if constexpr (std::is_same_v<P, BindingValue>) {
    return value;
  } else if constexpr (std::is_same_v<P, std::nullptr_t>) {
    return {};
  } else if constexpr (std::is_same_v<P, std::string_view>) {
    return BindingValue(BindingValue::Storage(std::string(value)));
  } else if constexpr (std::is_array_v<std::remove_reference_t<V>>) {
    return BindingValue(BindingValue::Storage(std::string(value)));
  } else if constexpr (std::is_same_v<P, const char*> || std::is_same_v<P, char*>) {
    return value ? BindingValue(BindingValue::Storage(std::string(value))) : BindingValue();
  } else if constexpr (binding_detail::BuiltinValue<P>) {
    return BindingValue(BindingValue::Storage(P(value)));
  } else if constexpr (std::is_pointer_v<P>) {
    return Reference(value);
  } else if constexpr (binding_detail::Pointee<P>::known && !std::is_pointer_v<P>) {
    if constexpr (std::is_same_v<P, std::shared_ptr<typename binding_detail::Pointee<P>::type>>) {
      BindingValue v = Reference(value.get());
      if (auto* object = std::get_if<ObjectValue>(&v.storage())) object->owned = value;
      return v;
    } else {
      return Reference(value.get());
    }
  } else if constexpr (binding_detail::IsOptional<P>::value) {
    return value ? From(*value) : BindingValue();
  } else {
    static_assert(std::is_class_v<P>, "bound values are plain kinds, pointers or records");
    return Copy(P(value));
  }
}

template <class N>
std::optional<N> BindingRegistry::Number(const BindingValue& value) {
  using K = BindingValue::Kind;
  const K kind = value.kind();
  if (value.IsNone()) return N{};
  if constexpr (std::is_same_v<N, bool>) {
    if (kind == K::Bool) return *value.Get<bool>();
  } else if constexpr (std::is_same_v<N, std::int32_t>) {
    if (kind == K::Int) return *value.Get<std::int32_t>();
  } else {
    if (kind == K::Int) return static_cast<N>(*value.Get<std::int32_t>());
    if (kind == K::Long && !std::is_same_v<N, std::int32_t>) return static_cast<N>(*value.Get<std::int64_t>());
    if constexpr (std::is_floating_point_v<N>) {
      if (kind == K::Float) return static_cast<N>(*value.Get<float>());
      if constexpr (std::is_same_v<N, double>) {
        if (kind == K::Double) return *value.Get<double>();
      }
    }
  }
  return std::nullopt;
}

template <class V>
std::optional<V> BindingRegistry::Cast(const BindingValue& value) {
  using P = binding_detail::Plain<V>;
  static_assert(std::is_same_v<P, V>, "cast to a plain type");
  if constexpr (std::is_same_v<V, BindingValue>) {
    return value;
  } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t> ||
                       std::is_floating_point_v<V>) {
    return Number<V>(value);
  } else if constexpr (binding_detail::BuiltinValue<V>) {
    if (value.IsNone()) return V{};
    if (const V* exact = value.Get<V>()) return *exact;
    return std::nullopt;
  } else if constexpr (binding_detail::Pointee<V>::known) {
    using U = typename binding_detail::Pointee<V>::type;
    if (value.IsNone()) return V{};
    const ObjectValue* object = value.Object();
    if (!object || !object->type) return std::nullopt;
    U* typed = nullptr;
    if constexpr (std::is_base_of_v<engine::Object, U>) {
      if (object->isEngineObject) typed = dynamic_cast<U*>(object->engineObject.get());
    }
    if (!typed) typed = static_cast<U*>(object->type->AddressAs(object->Address(), &Of<U>()));
    if (!typed) return std::nullopt;
    if constexpr (std::is_pointer_v<V>) {
      return typed;
    } else if constexpr (std::is_same_v<V, std::shared_ptr<U>>) {
      return std::shared_ptr<U>(object->owned, typed);
    } else {
      return V(typed);
    }
  } else {
    if (value.IsNone()) {
      if constexpr (std::is_default_constructible_v<V>) return V{};
      return std::nullopt;
    }
    const ObjectValue* object = value.Object();
    if (!object || !object->type) return std::nullopt;
    void* address = object->type->AddressAs(object->Address(), &Of<V>());
    if (!address) return std::nullopt;
    return *static_cast<const V*>(address);
  }
}
