#pragma once
// SettingsPopup: the framework's settings popup: sound, music and
// vibration switches and a button to the game information popup. Nothing
// in the game opens it; its buttons call its operations. A data provider
// with the one filter "default": each switch raises the change event, so
// the binders of its template show the new state.

#include <array>
#include <span>
#include <string>

#include "framework/binding/BindingRegistry.h"
#include "framework/binding/IDataProvider.h"
#include "framework/popups/Popup.h"

class SettingsPopup : public Vantle::Popup, public IDataProvider {
 public:
  static constexpr const char* FullTypeName = "SettingsPopup";
  static inline const std::array<std::string, 1> _bindingFilters{"default"};

  DataChangedEvent onDataChangedEvent;

  // The switches of Vantle::Settings, as the binders read them.
  bool SfxEnabled() const;
  bool MusicEnabled() const;
  bool VibrateEnabled() const;

  // Each flips its switch and raises the change event; the sound and music
  // switches then bring the sound manager's sources in line.
  void ToggleSfx();
  void ToggleMusic();
  void ToggleVibrate();
  // Opens GameInfoPopup over this one, which is paused meanwhile.
  void ShowGameInfoPopup();

  DataChangedEvent& OnDataChangedEvent() override { return onDataChangedEvent; }
  const BindingType* GetDataType() override { return &BindingRegistry::Of<SettingsPopup>(); }
  BindingValue GetData() override { return BindingRegistry::Reference(this); }
  std::span<const std::string> BindingFilters() override { return _bindingFilters; }

  static void DescribeBinding(BindingTypeBuilder<SettingsPopup>& type);

 private:
  void RaiseChanged();
};
