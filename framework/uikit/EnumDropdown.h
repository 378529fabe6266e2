#pragma once
// Dropdowns over enumerations. C++ has no list of an enumeration's members,
// so an enumeration is handed over as its name table: EnumType::Of<E>()
// reads the table that configuration assets use (AssetEnumNames).
//
// EnumPropertyDropdown offers the members of one enumeration property of a
// target object; choosing a value does not write it back.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/JsonReader.h"
#include "engine/ui/Dropdown.h"

class AbstractDropdown : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> dropdown;

  virtual std::vector<std::string> Options() = 0;
  // Replaces the dropdown's options with Options().
  void SetUp();
};

struct EnumType {
  std::string name;
  std::vector<std::string> memberNames;

  template <engine::AssetEnum E>
  static EnumType Of(std::string typeName) {
    EnumType type{std::move(typeName), {}};
    for (const engine::EnumName<E>& entry : AssetEnumNames(E{})) type.memberNames.emplace_back(entry.name);
    return type;
  }
};

class EnumDropdown : public AbstractDropdown {
 public:
  // `enum` is a keyword in C++.
  EnumType enum_;
  // Built from enum_ on first use and kept.
  std::vector<std::string> options;

  std::vector<std::string> Options() override;
};

class EnumPropertyDropdown : public EnumDropdown {
 public:
  struct Property {
    std::string name;
    std::optional<EnumType> enumType;  // empty: the property is not an enumeration
  };

  std::optional<Property> field;
  engine::Ref<engine::Object> target;

  using AbstractDropdown::SetUp;

  // Accepts only an enumeration property; otherwise logs
  // "<name> is not an enum field" and changes nothing. False when refused.
  bool SetUp(engine::Object* owner, const Property& property);

 private:
  void OnValueChanged(int) {}
};
