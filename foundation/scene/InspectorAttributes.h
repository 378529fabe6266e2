/*
 * Plain data holders that describe how a field is to be presented or filled in by authoring tools.
 * Constructors store their arguments unchecked, and strings and lists are taken by value and moved
 * in, so each marker owns its data. Some markers have no members, and their presence is the whole
 * message.
 */
#pragma once
// Markers of fields for the authoring tools. The running game never reads
// them; each only keeps what it was made with.

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "foundation/ranges/GUIDAttribute.h"

struct CompactAttribute {
  CompactAttribute(std::type_index parent, std::vector<std::string> fieldNames)
      : parentType(parent), fields(std::move(fieldNames)) {}
  // std::type_index has no default constructor, so a marker holding one cannot be made without
  // naming a type.
  std::type_index parentType;
  std::vector<std::string> fields;
};

struct IntDropdownAttribute {
  IntDropdownAttribute(int minValue, int maxValue) : min(minValue), max(maxValue) {}
  // Stored as given: nothing here swaps the two when min is above max.
  int min;
  int max;
};

struct MemberSelectorAttribute {
  MemberSelectorAttribute(std::type_index returns, std::type_index parameter, float width = 90)
      : returnType(returns), parameterType(parameter), labelWidth(width) {}
  std::type_index returnType;
  std::type_index parameterType;
  float labelWidth;
};

// Pins the label width to 90, the base's default, and offers no way to pass another through the
// constructor.
struct ProviderMemberSelectorAttribute : MemberSelectorAttribute {
  ProviderMemberSelectorAttribute(std::type_index returns, std::type_index parameter)
      : MemberSelectorAttribute(returns, parameter, 90) {}
};

// An aggregate without constructors: positional initialisation follows the declaration order, so
// reordering these fields would silently change the meaning of such uses.
struct FolderSelectorAttribute {
  bool relative = true;
  float labelWith = -1;
  bool fileSelect = false;
  bool showLabel = true;
  bool coloring = true;
};

struct FormularDrawerAttribute {
  FormularDrawerAttribute(std::type_index parent, std::string labelText, bool breakLine,
                          std::vector<std::string> infoLines)
      : parentType(parent), label(std::move(labelText)), lineBreak(breakLine), info(std::move(infoLines)) {}
  std::type_index parentType;
  std::string label;
  bool lineBreak;
  std::vector<std::string> info;
};

struct AutoAssignAttribute {
  enum class Scope { Children = 0, Parent = 1, Global = 2 };
  // With no arguments this means Children and ignoreNonNull true; explicit keeps a bare Scope from
  // converting into a marker.
  explicit AutoAssignAttribute(Scope where = Scope::Children, bool ignoreNonNullFields = true)
      : scope(where), ignoreNonNull(ignoreNonNullFields) {}
  Scope scope;
  bool ignoreNonNull;
};

struct SortingLayerAttribute {};
struct BindingFlagsAttribute {};

namespace TarsinExtra {

struct ConditionalVisibilityAttribute {
  ConditionalVisibilityAttribute(std::string propertyPath, bool shownWhen)
      : conditionalPropertyPath(std::move(propertyPath)), condition(shownWhen) {}
  // Kept as text only; nothing here checks that the path names a property.
  std::string conditionalPropertyPath;
  bool condition;
};

struct MinMaxAttribute {
  MinMaxAttribute(float minLimit, float maxLimit) : MinLimit(minLimit), MaxLimit(maxLimit) {}
  float MinLimit;
  float MaxLimit;
};

struct NameIDAttribute {
  // Empty unless set, as there is no constructor to demand it.
  std::string callback;
};

struct EnumFlagsAttribute {};
struct LayerAttribute {};

}  // namespace TarsinExtra
