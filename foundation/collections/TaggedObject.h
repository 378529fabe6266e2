#pragma once
// Objects tagged with a text or an enumeration value, comparable by tag.

#include <any>
#include <string>
#include <type_traits>
#include <utility>

namespace TarsinExtra {

class TaggedObject {
 public:
  TaggedObject() = default;
  explicit TaggedObject(std::string tagText) : tag(std::move(tagText)) {}
  virtual ~TaggedObject() = default;

  // The culture-aware text order of the two tags (the root collation of
  // ICU: "apple" < "Banana" < "cherry"); 0 when obj is null.
  int CompareTo(const TaggedObject* obj) const;

  std::string tag;
};

template <class T>
class TaggedObjectOf : public TaggedObject {
 public:
  TaggedObjectOf() = default;
  TaggedObjectOf(std::string tagText, T value) : TaggedObject(std::move(tagText)), obj(std::move(value)) {}

  T obj{};
};

class EnumTaggedObject {
 public:
  virtual ~EnumTaggedObject() = default;

  // This tag against obj's: 0 when obj is null, has no tag, or carries an
  // enumeration of another type (those have no order between them).
  int CompareTo(const EnumTaggedObject* obj) const {
    if (!obj) return 0;
    const std::any other = obj->tagValue();
    return other.has_value() ? CompareTag(other) : 0;
  }

  virtual std::any tagValue() const = 0;
  // Stores the value only when it is of the tag's type.
  virtual void SetTagValue(const std::any& value) = 0;

 protected:
  virtual int CompareTag(const std::any& other) const = 0;
};

template <class E, class T>
class EnumTaggedObjectOf final : public EnumTaggedObject {
  static_assert(std::is_enum_v<E>);

 public:
  EnumTaggedObjectOf() = default;
  EnumTaggedObjectOf(E tagValueOf, T value) : tag(tagValueOf), obj(std::move(value)) {}

  std::any tagValue() const override { return tag; }
  void SetTagValue(const std::any& value) override {
    if (const E* e = std::any_cast<E>(&value)) tag = *e;
  }

  E tag{};
  T obj{};

 protected:
  int CompareTag(const std::any& other) const override {
    const E* e = std::any_cast<E>(&other);
    if (!e) return 0;
    using U = std::underlying_type_t<E>;
    const U mine = static_cast<U>(tag), theirs = static_cast<U>(*e);
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
  }
};

}  // namespace TarsinExtra
