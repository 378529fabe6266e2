/*
 * Keeps one table of interface and component type pairs, each with a finder, and answers lookups
 * by scanning it in registration order. Register adds rows through AddEntry; FindObjects takes its
 * interface's rows from EntriesFor and runs their finders, logging through the two report
 * functions. Registration therefore has to come before a search.
 */
#include "foundation/utils/InterfaceHelper.h"

#include <algorithm>

#include "engine/core/Debug.h"

std::vector<InterfaceHelper::Entry>& InterfaceHelper::Entries() {
  // Built on the first call, so a registration made during static initialization still finds a
  // constructed table.
  static std::vector<Entry> entries;
  return entries;
}

void InterfaceHelper::AddEntry(Entry entry) {
  std::vector<Entry>& entries = Entries();
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
    return e.interfaceType == entry.interfaceType && e.componentType == entry.componentType;
  });
  // A repeated pair keeps its first row and finder; otherwise FindObjects would return the same
  // objects twice.
  if (!known) entries.push_back(std::move(entry));
}

std::vector<InterfaceHelper::Entry> InterfaceHelper::EntriesFor(std::type_index interfaceType) {
  std::vector<Entry> found;
  for (const Entry& e : Entries())
    if (e.interfaceType == interfaceType) found.push_back(e);
  return found;
}

std::vector<std::type_index> InterfaceHelper::GetAllTypes() {
  std::vector<std::type_index> types;
  const auto add = [&](std::type_index t) {
    if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  };
  for (const Entry& e : Entries()) {
    add(e.interfaceType);
    add(e.componentType);
  }
  return types;
}

std::vector<std::type_index> InterfaceHelper::GetTypesInheritedFromInterface(std::type_index interfaceType) {
  std::vector<std::type_index> types;
  for (const Entry& e : Entries())
    if (e.interfaceType == interfaceType) types.push_back(e.componentType);
  return types;
}

void InterfaceHelper::ResetForTests() { Entries().clear(); }

void InterfaceHelper::ReportNoDescendants(const std::string& interfaceName) {
  engine::Debug::LogError("No descendants found for type " + interfaceName);
}

void InterfaceHelper::ReportBadCast(const std::string& typeName, const std::string& interfaceName) {
  engine::Debug::LogError("Unable to cast '" + typeName + "' to '" + interfaceName + "'");
}
