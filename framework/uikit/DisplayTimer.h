#pragma once
// DisplayTimer: a countdown text. It shows the time left to its target
// (a set time, the next whole hour or the next local midnight) through a
// text setter, refreshed when switched on and then every second of
// unscaled time. A target in the past counts up unless negative times are
// allowed. `clock` gives the local time now and can be replaced for tests.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/time/DateTime.h"
#include "framework/uikit/AbstractTextSetter.h"

namespace TarsinExtra {

class DisplayTimer : public engine::Behaviour {
 public:
  enum class Type { Manual = 0, NextHour = 1, Tomorrow = 2 };

  engine::Ref<TextSetter> textSetter;
  // A custom time-span format: hours within the day, minutes, seconds.
  std::string format = "hh\\:mm\\:ss";
  Type type = Type::Manual;
  bool allowNegativeTime = false;
  std::optional<DateTime> manualTargetTime;  // local
  std::function<DateTime()> clock;           // local time now; the wall clock when empty

  DateTime TargetTime() const;
  void SetTargetTime(const DateTime& dateTime);
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  DateTime Now() const;
  engine::RoutineHandle ticking_;
};

}  // namespace TarsinExtra
