#pragma once
// FieldSelector<T, V>: picks, by an identifier kept in scene data, one of the
// fields of type V that T marks as choosable (FieldIdentifierAttribute).
// T lists its marked fields by specialising FieldIdentifiers:
//   template <> struct FieldIdentifiers<SoundManager, AudioClipRef> {
//     static std::span<const IdentifiedField<SoundManager, AudioClipRef>> Fields();
//   };
// A field's identifier is its mark's name, else the field's own name.
// Subclasses give Value(), typically the chosen field of some T.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "foundation/logging/TypeName.h"
#include "foundation/text/TextFormat.h"

struct FieldIdentifierAttribute {
  std::string name;  // empty: the field's own name
};

template <class T, class V>
struct IdentifiedField {
  std::string fieldName;
  FieldIdentifierAttribute mark;
  V T::*field = nullptr;

  const std::string& Identifier() const { return mark.name.empty() ? fieldName : mark.name; }
  V& Of(T& owner) const { return owner.*field; }
  const V& Of(const T& owner) const { return owner.*field; }
};

template <class T, class V>
struct FieldIdentifiers;

template <class T, class V>
class FieldSelector {
 public:
  using Field_t = IdentifiedField<T, V>;

  virtual ~FieldSelector() = default;

  std::string name;  // the chosen identifier

  // The marked field whose identifier is name, found once and cached; when
  // none matches, logs "Property {0} not found in {1}" and gives null.
  const Field_t* Field() {
    if (field_ && cachedFor_ == name) return field_;
    field_ = nullptr;
    for (const Field_t& f : FieldIdentifiers<T, V>::Fields()) {
      if (f.Identifier() == name) {
        field_ = &f;
        cachedFor_ = name;
        return field_;
      }
    }
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("Property {0} not found in {1}", name, OwnerName()));
    return nullptr;
  }

  static std::vector<std::string> Identifiers() {
    std::vector<std::string> identifiers;
    for (const Field_t& f : FieldIdentifiers<T, V>::Fields()) identifiers.push_back(f.Identifier());
    return identifiers;
  }

  // Every marked field with its mark.
  static std::vector<std::pair<const Field_t*, FieldIdentifierAttribute>> Pairs() {
    std::vector<std::pair<const Field_t*, FieldIdentifierAttribute>> pairs;
    for (const Field_t& f : FieldIdentifiers<T, V>::Fields()) pairs.emplace_back(&f, f.mark);
    return pairs;
  }

  virtual std::optional<V> Value() = 0;

 private:
  static std::string OwnerName() {
    if constexpr (TarsinExtra::NamedType<T>) {
      return std::string(TarsinExtra::TypeName<T>());
    } else {
      return engine::detail::DemangledName(typeid(T));
    }
  }

  const Field_t* field_ = nullptr;
  std::string cachedFor_;
};
