/*
 * Walks the chain of base types to compare types, convert addresses and find members, nearest type
 * first, so a type's own members hide its bases' members of the same name and kind.
 */
#include "framework/binding/BindingType.h"

const char* MemberKindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Field:
      return "Field";
    case MemberKind::Property:
      return "Property";
    case MemberKind::Method:
      return "Method";
  }
  return "";
}

bool BindingType::IsA(const BindingType* other) const {
  for (const BindingType* t = this; t; t = t->base_)
    if (t == other) return true;
  return false;
}

void* BindingType::AddressAs(void* address, const BindingType* other) const {
  for (const BindingType* t = this; t; t = t->base_) {
    if (t == other) return address;
    // Each step may shift the pointer, since a base can sit at another offset inside the object; a
    // null address stays null.
    if (!t->toBase_ || !address) return nullptr;
    address = t->toBase_(address);
  }
  return nullptr;
}

std::vector<const BindingMember*> BindingType::Find(std::string_view name, MemberKind kind) const {
  std::vector<const BindingMember*> found;
  for (const BindingType* t = this; t && found.empty(); t = t->base_)
    for (const BindingMember& member : t->members_)
      if (member.kind == kind && member.name == name) found.push_back(&member);
  return found;
}
