#pragma once
// Member attributes naming remote keys: NamedAttribute carries the name,
// CFKeyAttribute names the remote key of a member, ConfigurableAttribute
// marks a member to be set by name. Nothing in the game reads them.

#include <string>
#include <utility>

class NamedAttribute {
 public:
  explicit NamedAttribute(std::string name) : name(std::move(name)) {}
  virtual ~NamedAttribute() = default;
  std::string name;
};

// Names the remote key of a member.
class CFKeyAttribute : public NamedAttribute {
 public:
  using NamedAttribute::NamedAttribute;
};

// Marks a member to be set by name.
class ConfigurableAttribute : public NamedAttribute {
 public:
  using NamedAttribute::NamedAttribute;
};
