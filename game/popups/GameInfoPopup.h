#pragma once
// GameInfoPopup: the game information popup: the year, the build's version
// and mode, and the time played, read by the binders of its template, and a
// button to the ad debug popup. A data provider with the one filter
// "default".

#include <array>
#include <span>
#include <string>

#include "foundation/text/FormatArg.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/IDataProvider.h"
#include "framework/popups/Popup.h"

class GameInfoPopup : public Vantle::Popup, public IDataProvider {
 public:
  static constexpr const char* FullTypeName = "GameInfoPopup";
  static inline const std::array<std::string, 1> _bindingFilters{"default"};

  DataChangedEvent onDataChangedEvent;

  // The year of the local date.
  int Year() const;
  // "Live", or "Test" in a debug build (never in this one).
  std::string Mode() const;
  // "{name}-{code} ({mode})" with the app's version name and code from the platform.
  std::string Version() const;
  // Analytics' foreground play time.
  TarsinExtra::TimeSpanArg TimePlayed() const;
  // The same as binders show it: "hh:mm:ss", "d.hh:mm:ss" from a day on,
  // to the second.
  std::string TimePlayedText() const;

  // Opens the ad debug popup over this one, which is paused meanwhile.
  void ShowMediationPopup();

  DataChangedEvent& OnDataChangedEvent() override { return onDataChangedEvent; }
  const BindingType* GetDataType() override { return &BindingRegistry::Of<GameInfoPopup>(); }
  BindingValue GetData() override { return BindingRegistry::Reference(this); }
  std::span<const std::string> BindingFilters() override { return _bindingFilters; }

  static void DescribeBinding(BindingTypeBuilder<GameInfoPopup>& type);
};
