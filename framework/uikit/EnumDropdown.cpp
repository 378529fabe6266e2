/*
 * Fills a dropdown with an enumeration's member names, which Options supplies to the shared SetUp.
 */
#include "framework/uikit/EnumDropdown.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

void AbstractDropdown::SetUp() {
  engine::Dropdown* control = dropdown.get();
  if (!control) return;
  control->ClearOptions();
  control->AddOptions(Options());
}

std::vector<std::string> EnumDropdown::Options() {
  // The list is built only while empty, so a later change to enum_ shows only after options is
  // cleared.
  if (options.empty()) options = enum_.memberNames;
  return options;
}

bool EnumPropertyDropdown::SetUp(engine::Object* owner, const Property& property) {
  if (!property.enumType) {
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("{0} is not an enum field", property.name), gameObject());
    return false;
  }
  field = property;
  target = owner;
  enum_ = *property.enumType;
  options.clear();
  AbstractDropdown::SetUp();
  if (engine::Dropdown* control = dropdown.get()) {
    const engine::Delegate<void(int)> handler(this, &EnumPropertyDropdown::OnValueChanged);
    // Removing the handler before adding it keeps it registered once however often SetUp runs.
    control->onValueChanged.Remove(handler);
    control->onValueChanged.Add(handler);
  }
  return true;
}
