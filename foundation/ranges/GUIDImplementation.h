#pragma once
// The identifier registry's entries: each reads and writes the identifier
// field of one asset type. An object is handed over as std::any holding a
// pointer to the asset; a pointer of another type is not served.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

namespace TarsinExtra {

class GUIDImplementation {
 public:
  virtual ~GUIDImplementation() = default;
  // The identifier; none when o is not the served type or there is no getter.
  virtual std::optional<std::string> Get(const std::any& o) const = 0;
  // Nothing when o is not the served type or there is no setter.
  virtual void Set(const std::any& o, const std::string& s) const = 0;
  virtual std::type_index GetImplementerType() const = 0;
};

template <class T>
class GUIDImplementationOf final : public GUIDImplementation {
 public:
  using Getter = std::function<std::string(const T&)>;
  using Setter = std::function<void(T&, const std::string&)>;

  GUIDImplementationOf(Getter getterFn, Setter setterFn) : getter(std::move(getterFn)), setter(std::move(setterFn)) {}

  std::optional<std::string> Get(const std::any& o) const override {
    const T* target = Target(o);
    if (!target || !getter) return std::nullopt;
    return getter(*target);
  }
  void Set(const std::any& o, const std::string& s) const override {
    T* target = Target(o);
    if (target && setter) setter(*target, s);
  }
  std::type_index GetImplementerType() const override { return typeid(T); }

  Getter getter;
  Setter setter;

 private:
  static T* Target(const std::any& o) {
    if (const auto* p = std::any_cast<T*>(&o)) return *p;
    return nullptr;
  }
};

}  // namespace TarsinExtra
