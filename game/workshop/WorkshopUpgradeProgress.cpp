/*
 * Moves the workshop bar from the value it last showed to the stored progress. OnEnable compares
 * the two: when they differ it waits and then calls StartRunning, otherwise it goes straight to
 * CheckProgress. A finished run ends in CheckProgress too, so a full bar can open the popup either
 * way. StopRunning is the shared clean-up before a start, on a reset and on disabling.
 */
#include "game/workshop/WorkshopUpgradeProgress.h"

#include <algorithm>
#include <any>

#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/scene/ObjectExtensions.h"
#include "framework/popups/PopupContainer.h"
#include "framework/popups/PopupController.h"
#include "game/workshop/WorkshopController.h"
#include "game/workshop/WorkshopUpgradePopup.h"
#include "workpiece/GamePrefs.h"

namespace {

// A missing controller or container counts as no popup, so the wait in OnEnable is not held up by
// it.
bool AnyPopupOpen() {
  Vantle::PopupController* popups = Vantle::PopupController::Instance();
  Vantle::PopupContainer* container = popups ? popups->Container() : nullptr;
  return container && container->Current();
}

}  // namespace

void WorkshopUpgradeProgress::SetCurrentProgress(float value) {
  currentProgress_ = std::clamp(value, 0.0f, 1.0f);
  if (progressFill) progressFill->fillAmount = currentProgress_;
  if (progressValue) progressValue->Set(currentProgress_);
}

void WorkshopUpgradeProgress::SetIsRunning(bool value) {
  // Listeners hear real changes only. Restarting during a run still raises two events, off and
  // then on, because StartRunning stops first.
  if (isRunning_ == value) return;
  isRunning_ = value;
  OnRunChanged.Invoke();
}

void WorkshopUpgradeProgress::OnEnable() {
  if (currentProgress_ != GamePrefs::WorkshopUpgradeProgress()) {
    // A frame later at the earliest, and never under a popup: the player
    // should see the bar fill.
    const int startFrame = engine::Time::frameCount();
    // Enabled in frame 100, the bar starts in frame 101 at the earliest, or later if a popup is
    // open then.
    wait_ = TarsinExtra::ObjectExtensions::BRIXWait(
        this, engine::WaitInstruction::Until([startFrame] {
          return engine::Time::frameCount() > startFrame && !AnyPopupOpen();
        }),
        [self = engine::Ref<WorkshopUpgradeProgress>(this)] {
          if (WorkshopUpgradeProgress* bar = self.get()) bar->StartRunning();
        });
  } else {
    CheckProgress();
  }
  WorkshopController::OnUpgraded.Remove(this);
  WorkshopController::OnUpgraded.Add(this, &WorkshopUpgradeProgress::OnUpgraded);
}

void WorkshopUpgradeProgress::OnDisable() {
  // A wait left from this showing must not start a run in the next one.
  if (wait_.valid()) StopRoutine(wait_);
  StopRunning();
  WorkshopController::OnUpgraded.Remove(this);
}

void WorkshopUpgradeProgress::CheckProgress() {
  if (GamePrefs::WorkshopUpgradeProgress() < 1.0f) return;
  // At the last level there is nothing to offer, however full the bar.
  const WorkshopController* workshop = WorkshopController::Current();
  if (!workshop || !workshop->HasNextUpgrade()) return;
  if (Vantle::PopupController* popups = Vantle::PopupController::Instance())
    popups->Show<WorkshopUpgradePopup>(true, std::any{}, false, true);
}

void WorkshopUpgradeProgress::StopRunning() {
  engine::tweens::Kill(this, false);
  SetIsRunning(false);
  if (progressFillBack) progressFillBack->fillAmount = 0;
  // A run killed in mid-pulse would otherwise leave root enlarged, by up to 1.35 times.
  if (root) root->SetLocalScale(engine::Vector3::one);
}

void WorkshopUpgradeProgress::ResetAll() {
  StopRunning();
  SetCurrentProgress(GamePrefs::WorkshopUpgradeProgress());
}

void WorkshopUpgradeProgress::OnUpgraded() {
  // Claiming a full bar stores 0 while the bar still shows 1, so the first event resets it; a
  // second event then finds 0 on both sides and changes nothing.
  if (GamePrefs::WorkshopUpgradeProgress() != currentProgress_) ResetAll();
}

void WorkshopUpgradeProgress::StartRunning() {
  // Ends an earlier run first, so two sequences never drive the same bar.
  StopRunning();
  // Read once: progress stored while the bar runs does not move this run's target.
  const float target = GamePrefs::WorkshopUpgradeProgress();
  if (progressFillBack) progressFillBack->fillAmount = target;
  SetIsRunning(true);

  const engine::Ref<WorkshopUpgradeProgress> self(this);
  engine::Sequence run = engine::Sequence::Create();
  // StopRunning finds the sequence by this id when it kills the run.
  run.SetId(this);
  run.AppendInterval(progressRunDelay);
  if (root) run.Append(engine::tweens::Scale(root.get(), kPulseScale, kPulseSeconds));
  run.Append(engine::tweens::To<float>([self] { return self ? self->currentProgress_ : 0.0f; },
                                       [self](const float& value) {
                                         if (WorkshopUpgradeProgress* bar = self.get()) bar->SetCurrentProgress(value);
                                       },
                                       target, kFillSeconds)
                 .SetLink(this));
  // Comes after the fill but before root shrinks back, so the popup need not wait for the last
  // pulse. With root set and the default delay this is 0.35 + 0.25 + 0.5 = 1.1 seconds into the
  // run.
  run.AppendCallback([self] {
    WorkshopUpgradeProgress* bar = self.get();
    if (!bar) return;
    bar->SetIsRunning(false);
    bar->CheckProgress();
    if (bar->progressFillBack) bar->progressFillBack->fillAmount = 0;
  });
  if (root) run.Append(engine::tweens::Scale(root.get(), 1.0f, kPulseSeconds));
}
