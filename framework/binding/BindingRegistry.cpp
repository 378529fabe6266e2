/*
 * Stores the binding tables: a fixed array for the plain value kinds and a map, keyed by C++ type,
 * for described classes. The header's Of() first tries Lookup, then calls Add and fills the new
 * table through a builder. Tables refer to each other by raw pointer, so they have to stay at
 * their addresses once handed out.
 */
#include "framework/binding/BindingRegistry.h"

#include <array>
#include <unordered_map>

namespace {

using Kind = BindingValue::Kind;

// Correct only while Object is the last kind.
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Object) + 1;

struct Builtins {
  // The entries must follow the numeric order of Kind, because operator[] uses the kind itself as
  // the index.
  std::array<BindingType, kKinds> types{BindingType("Void", Kind::None),       BindingType("Boolean", Kind::Bool),
                                        BindingType("Int32", Kind::Int),       BindingType("Int64", Kind::Long),
                                        BindingType("Single", Kind::Float),    BindingType("Double", Kind::Double),
                                        BindingType("String", Kind::Text),     BindingType("Vector2", Kind::Vector2),
                                        BindingType("Vector3", Kind::Vector3), BindingType("Vector4", Kind::Vector4),
                                        BindingType("Color", Kind::Color),     BindingType("Object", Kind::Object)};
  bool described = false;

  BindingType& operator[](Kind kind) { return types[static_cast<std::size_t>(kind)]; }
};

void Describe(Builtins& builtins) {
  using engine::Color;
  using engine::Vector2;
  using engine::Vector3;
  using engine::Vector4;
  // Length counts bytes, not characters: "é" in UTF-8 gives 2. The result type is spelled out
  // because it cannot be deduced from a lambda.
  BindingTypeBuilder<std::string>(builtins[Kind::Text]).Property<std::int32_t>("Length", [](std::string& s) {
    return static_cast<std::int32_t>(s.size());
  });
  BindingTypeBuilder<Vector2>(builtins[Kind::Vector2]).Field("x", &Vector2::x).Field("y", &Vector2::y);
  BindingTypeBuilder<Vector3>(builtins[Kind::Vector3])
      .Field("x", &Vector3::x)
      .Field("y", &Vector3::y)
      .Field("z", &Vector3::z);
  BindingTypeBuilder<Vector4>(builtins[Kind::Vector4])
      .Field("x", &Vector4::x)
      .Field("y", &Vector4::y)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w);
  BindingTypeBuilder<Color>(builtins[Kind::Color])
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a);
}

std::unordered_map<std::type_index, std::unique_ptr<BindingType>>& Tables() {
  // Holding each table by unique_ptr keeps its address unchanged when the map grows and rehashes.
  static std::unordered_map<std::type_index, std::unique_ptr<BindingType>> tables;
  return tables;
}

}  // namespace

const BindingType& BindingRegistry::Builtin(BindingValue::Kind kind) {
  static Builtins builtins;
  // Described after construction: describing asks for the component types again.
  if (!builtins.described) {
    // Set before Describe, which comes back here for the Float type of "x"; setting it afterwards
    // would recurse without end.
    builtins.described = true;
    Describe(builtins);
  }
  return builtins[kind];
}

const BindingType* BindingRegistry::Find(std::type_index type) { return Lookup(type); }

// Null means the table has not been built yet, which is the cue for Of() to add it.
BindingType* BindingRegistry::Lookup(std::type_index type) {
  auto& tables = Tables();
  const auto it = tables.find(type);
  return it == tables.end() ? nullptr : it->second.get();
}

BindingType& BindingRegistry::Add(std::type_index type, std::string name) {
  auto& slot = Tables()[type];
  // Assigning would destroy a table already in the slot and leave pointers to it dangling, so call
  // this only after Lookup returned null. The new table is empty until its description runs.
  slot = std::make_unique<BindingType>(std::move(name), BindingValue::Kind::Object);
  return *slot;
}
