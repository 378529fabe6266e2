#pragma once
// DataConverter: turns a bound value into what its target member takes: a
// text filled into a format, a number parsed from any value's text, or a
// truth value. The text kinds feed the labels of scenes, so their numbers
// are written in the shown culture (NumberCulture.h: "0,5" in French).
// Numbers are read in the C locale; a value that does not convert gives
// defaultValue (truncated toward zero for the integer kinds).

#include <string>

#include "framework/binding/BindingValue.h"

class DataConverter {
 public:
  enum class Type {
    None = 0,
    String = 1,
    Int = 2,
    Long = 3,
    Float = 4,
    Double = 5,
    Bool = 6,
    NotBool = 7,
    LowerCaseString = 8,
    UpperCaseString = 9,
    CapitalizedString = 10,
  };

  Type type = Type::None;
  std::string format = "{0}";
  double defaultValue = 0;

  BindingValue Convert(const BindingValue& data) const { return Convert(data, type); }
  BindingValue Convert(const BindingValue& data, Type as) const;
  DataConverter Clone() const { return *this; }

 private:
  std::string Formatted(const BindingValue& data) const;
  bool Truth(const BindingValue& data) const;
};
