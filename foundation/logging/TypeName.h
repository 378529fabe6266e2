#pragma once
// The full name of a class as log tags show it: namespaces joined with ".",
// nested classes with "+" ("Vantle.Settings", "Vantle.Popup+Options").
//
// C++ has no reflection, so a class states its name in one of two ways:
//   - a member   static constexpr const char* FullTypeName = "Vantle.Settings";
//   - or, for a class that cannot be edited, a specialisation
//       template <> struct TarsinExtra::TypeNameOf<Vantle::Settings> {
//         static constexpr std::string_view value = "Vantle.Settings";
//       };
// A specialisation wins over the member. Trap: a derived class inherits its
// base's member, so every class that is used as a tag declares its own.

#include <concepts>
#include <string_view>

namespace TarsinExtra {

template <class T>
struct TypeNameOf;  // specialise with `static constexpr std::string_view value`

template <class T>
concept HasTypeNameOf = requires {
  { TypeNameOf<T>::value } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasFullTypeName = requires {
  { T::FullTypeName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept NamedType = HasTypeNameOf<T> || HasFullTypeName<T>;

template <NamedType T>
constexpr std::string_view TypeName() {
  if constexpr (HasTypeNameOf<T>) {
    return TypeNameOf<T>::value;
  } else {
    return T::FullTypeName;
  }
}

}  // namespace TarsinExtra
