#pragma once
// TapTapButton: a hidden button that fires after `rate` taps within one
// second of the series' first tap (a developer's back door). The series is
// timed on the shared wall clock of stamps; `clock` can be replaced for
// tests.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

class TapTapButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr double SeriesWindow = 1.0;

  int rate = 5;
  engine::Event<> onClick;
  int count = 0;
  double stamp = 0;  // seconds of `clock` at the series' first tap; 0 after a firing
  std::function<double()> clock;  // seconds; the shared wall clock when empty

  void OnPointerClick(const engine::PointerEventData& eventData) override;

 private:
  double Now() const;
};
