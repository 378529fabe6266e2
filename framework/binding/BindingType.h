#pragma once
// The member table of one bound type: what data binding and parameters look
// up by name at run time in place of reflection. Each member is a field, a
// property or a method, instance or static, with its value type (a method's
// return type) and the functions that read, write or call it. Tables are
// built by BindingRegistry (BindingRegistry.h) from each type's description.
//
// Reading and writing never throw: a member that cannot be read or written
// that way, or a value of the wrong type, gives an error text instead.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/BindingValue.h"

enum class MemberKind { Field, Property, Method };

const char* MemberKindName(MemberKind kind);

struct BindingMember {
  std::string name;
  MemberKind kind = MemberKind::Field;
  bool isStatic = false;
  const BindingType* declaringType = nullptr;
  const BindingType* valueType = nullptr;  // a method's return type
  int parameterCount = 0;                  // methods only: 0 or 1
  bool binderValue = false;                // offered by the editor for binding

  // Fields and properties: the value; methods without a parameter: the
  // call's result. self is the object as the declaring type (null for
  // static members). Empty when the member cannot be read.
  std::function<BindingValue(void* self)> get;
  // Fields and properties: stores the value; methods of one parameter: the
  // call with the value. Returns an error text, empty on success. Empty
  // when the member cannot be written.
  std::function<std::string(void* self, const BindingValue& value)> set;
};

class BindingType {
 public:
  BindingType(std::string name, BindingValue::Kind kind) : name_(std::move(name)), kind_(kind) {}
  BindingType(const BindingType&) = delete;
  BindingType& operator=(const BindingType&) = delete;

  const std::string& name() const { return name_; }
  // Object for classes; the value kind of a built-in type; None for void.
  BindingValue::Kind kind() const { return kind_; }
  const BindingType* base() const { return base_; }
  // This type, or one of its bases, is other.
  bool IsA(const BindingType* other) const;
  // An object of this type at address, as an object of other (one of this
  // type's bases, or itself); null when other is not one of them.
  void* AddressAs(void* address, const BindingType* other) const;

  const std::deque<BindingMember>& members() const { return members_; }
  // Members of that kind and name: this type's own, else its nearest base's.
  std::vector<const BindingMember*> Find(std::string_view name, MemberKind kind) const;

 private:
  friend class BindingRegistry;
  template <class T>
  friend class BindingTypeBuilder;

  std::string name_;
  BindingValue::Kind kind_;
  const BindingType* base_ = nullptr;
  void* (*toBase_)(void*) = nullptr;
  std::deque<BindingMember> members_;  // a deque: members keep their addresses as it grows
};
