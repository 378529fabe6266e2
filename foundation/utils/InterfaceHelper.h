#pragma once
// InterfaceHelper: finds the scene objects that implement an interface.
// C++ has no list of loaded types, so the types are registered: each
// Register<Interface, Component>() records that the component type
// implements the interface. The registry is the helper's own table of
// every known type and of the components implementing each interface.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"

class InterfaceHelper {
 public:
  template <class I, class C>
  static void Register() {
    static_assert(std::is_base_of_v<engine::Component, C>, "implementers are scene components");
    static_assert(std::is_base_of_v<I, C>, "the component type must implement the interface");
    Entry entry;
    entry.interfaceType = typeid(I);
    entry.componentType = typeid(C);
    entry.find = [](bool firstOnly) {
      std::vector<engine::Component*> found;
      if (firstOnly) {
        if (C* first = engine::FindObjectOfType<C>()) found.push_back(first);
      } else {
        for (C* c : engine::FindObjectsOfType<C>()) found.push_back(c);
      }
      return found;
    };
    AddEntry(std::move(entry));
  }

  // For each component type registered for I, in order, its active objects
  // in the loaded scenes (only the first of each type with firstOnly). An
  // interface without implementers logs "No descendants found for type <I>"
  // and gives an empty list.
  template <class I>
  static std::vector<I*> FindObjects(bool firstOnly = false) {
    std::vector<I*> found;
    const std::vector<Entry> entries = EntriesFor(typeid(I));
    if (entries.empty()) {
      ReportNoDescendants(engine::detail::DemangledName(typeid(I)));
      return found;
    }
    for (const Entry& entry : entries) {
      for (engine::Component* c : entry.find(firstOnly)) {
        if (I* viewed = dynamic_cast<I*>(c)) {
          found.push_back(viewed);
        } else {
          ReportBadCast(engine::detail::DemangledName(typeid(*c)), engine::detail::DemangledName(typeid(I)));
        }
      }
    }
    return found;
  }

  // Every registered type, interfaces and components, in first-seen order.
  static std::vector<std::type_index> GetAllTypes();
  // The component types registered for the interface, in order.
  static std::vector<std::type_index> GetTypesInheritedFromInterface(std::type_index interfaceType);

  static void ResetForTests();

 private:
  struct Entry {
    std::type_index interfaceType = typeid(void);
    std::type_index componentType = typeid(void);
    std::function<std::vector<engine::Component*>(bool firstOnly)> find;
  };

  static std::vector<Entry>& Entries();
  static void AddEntry(Entry entry);
  // Copies, so a finder may register more types while it runs.
  static std::vector<Entry> EntriesFor(std::type_index interfaceType);
  static void ReportNoDescendants(const std::string& interfaceName);
  static void ReportBadCast(const std::string& typeName, const std::string& interfaceName);
};
