/*
 * Counts taps in a series and, after firing, zeroes stamp so that on a wall clock the next tap
 * starts afresh.
 */
#include "framework/uikit/TapTapButton.h"

#include "foundation/time/TimeUtils.h"

void TapTapButton::OnPointerClick(const engine::PointerEventData&) {
  const double now = Now();
  if (now - stamp > SeriesWindow) {
    count = 0;
    stamp = now;
  }
  ++count;
  if (count >= rate) {
    onClick.Invoke();
    stamp = 0;
  }
}

double TapTapButton::Now() const { return clock ? clock() : TimeUtils::CurrentSeconds(); }
