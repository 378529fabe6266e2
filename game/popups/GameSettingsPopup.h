#pragma once
// GameSettingsPopup: the settings popup of the common screen's settings
// button: the vibration switch. Its two faces, hapticOn and hapticOff, show
// the switch's state; a press flips Vantle::Settings' vibration and reports
// the button "haptic" to analytics. A data provider with the one filter
// "default1", for the binders of its template.

#include <any>
#include <array>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/IDataProvider.h"
#include "framework/popups/Popup.h"

class GameSettingsPopup : public Vantle::Popup, public IDataProvider {
 public:
  static constexpr const char* FullTypeName = "GameSettingsPopup";
  static inline const std::array<std::string, 1> _bindingFilters{"default1"};

  engine::Ref<engine::GameObject> hapticOn;
  engine::Ref<engine::GameObject> hapticOff;
  DataChangedEvent onDataChangedEvent;

  // hapticOn shows while vibration is on, hapticOff while it is off.
  void UpdateHapticSwitcher();
  // Bound to the switch.
  void OnHapticPressed();
  // Lays the popup's rectangle out at once and brings the canvases up to
  // date; nothing calls it, a template may bind it.
  void RebuildLayout();

  void OnBeginShow(const std::any& data, bool animated) override;

  DataChangedEvent& OnDataChangedEvent() override { return onDataChangedEvent; }
  const BindingType* GetDataType() override { return &BindingRegistry::Of<GameSettingsPopup>(); }
  BindingValue GetData() override { return BindingRegistry::Reference(this); }
  std::span<const std::string> BindingFilters() override { return _bindingFilters; }

  static void DescribeBinding(BindingTypeBuilder<GameSettingsPopup>& type);
};
