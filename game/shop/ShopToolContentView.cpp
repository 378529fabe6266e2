/*
 * Fills a tab's item views from a tool list and plays its random unlocks. UnlockRandom sets the
 * winner's flag at once and queues it with the views locked at that moment. ShowPending and
 * StepRoulette work through the queue from the front, lighting one view at a time, and FinishFront
 * reveals each winner. The unlocking state stays up until the queue is empty, and the buttons hear
 * of it through ButtonUnlockStatusChanged.
 */
#include "game/shop/ShopToolContentView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/shop/ButtonUnlockRandom.h"
#include "game/shop/ShopToolCloseButton.h"
#include "workpiece/GameConfig.h"
#include "workpiece/ToolResources.h"

namespace {

void SetScale(CommonItemView* view, float scale) {
  view->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

CommonItemView* PickOne(const std::vector<CommonItemView*>& views) {
  // The list must not be empty, as it would have no valid index.
  return views[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(views.size())))];
}

}  // namespace

void AbstractContentView::Setup(ScriptToolSelection* currentValue, std::vector<ScriptTool>* list) {
  currentValue_ = currentValue;
  currentList_ = list;
  const std::size_t count = list ? list->size() : 0;
  // The template itself serves as the first item. Copies are added only while the list is longer
  // than the views, and surplus views are switched off but kept, so a later, longer list reuses
  // them.
  if (items_.empty() && templateItemView) items_.push_back(templateItemView);
  while (!items_.empty() && items_.size() < count && makeItemView) {
    CommonItemView* copy = makeItemView(templateItemView->transform()->parent());
    if (!copy) break;
    items_.push_back(copy);
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i]->gameObject()->SetActive(i < count);
    if (i < count) items_[i]->Setup(currentValue, &(*list)[i]);
  }
  if (buttonUnlockRandom) buttonUnlockRandom->Setup(this, GameConfig::Instance().shopUnlockCost);
  if (buttonCloseShopToolPopup) buttonCloseShopToolPopup->Setup(this);
}

bool AbstractContentView::HaveItemLocked() const { return !LockedViews().empty(); }

void AbstractContentView::Refresh() {
  for (CommonItemView* item : items_) item->Refresh();
}

std::vector<CommonItemView*> AbstractContentView::LockedViews() const {
  std::vector<CommonItemView*> locked;
  const std::size_t count = currentList_ ? std::min(items_.size(), currentList_->size()) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (items_[i]->IsLocked()) locked.push_back(items_[i]);
  }
  return locked;
}

std::size_t AbstractContentView::RouletteSteps(std::size_t locked) {
  // A single candidate leaves nothing to draw, so it gets no steps; 3 candidates ask for 6,
  // subject to the kMaxSteps cap.
  return locked < 2 ? 0 : std::min(kMaxSteps, 2 * locked);
}

float AbstractContentView::PauseAfter(std::size_t i, std::size_t n) {
  if (n < 2) return kShortestPause;
  const float t = static_cast<float>(i) / static_cast<float>(n - 1);
  // Cubing keeps the early pauses near the shortest and stretches the late ones. For n = 5, i = 2
  // has weight 0.125 and i = 3 about 0.42; the final step never pauses here, because StepRoulette
  // ends the round instead.
  return engine::Mathf::Lerp(kShortestPause, kLongestPause, t * t * t);
}

void AbstractContentView::SetUnlocking(bool value) {
  unlocking_ = value;
  ButtonUnlockStatusChanged.Invoke();
}

void AbstractContentView::UnlockRandom() {
  const std::vector<CommonItemView*> locked = LockedViews();
  if (locked.empty()) {
    engine::Debug::LogWarning("ShopTool: an unlock was asked for with no locked tool in the tab");
    if (pending_.empty() && unlocking_) SetUnlocking(false);
    return;
  }
  CommonItemView* winner = PickOne(locked);
  winner->LoadedScriptTool()->SetIsUnlocked(true);
  pending_.push_back({winner, locked});
  // The flag goes up now, not in the roulette's first frame, so the buy
  // button is no longer pressable before this call returns.
  if (pending_.size() > 1) return;
  SetUnlocking(true);
  ShowPending();
}

void AbstractContentView::ShowPending() {
  while (!pending_.empty()) {
    const std::size_t steps = RouletteSteps(pending_.front().candidates.size());
    // With a single candidate or an inactive object there is no roulette, and the winner is
    // revealed at once.
    if (steps > 0 && gameObject()->activeInHierarchy()) {
      steps_ = steps;
      step_ = 0;
      lit_ = nullptr;
      roulette_ = StartRoutine([this] { return StepRoulette(); });
      if (roulette_.IsRunning() || pending_.empty()) return;
      continue;  // the routine finished within its first step
    }
    FinishFront();
  }
}

engine::WaitInstruction AbstractContentView::StepRoulette() {
  if (pending_.empty()) return engine::WaitInstruction::Finish();
  const Pending& front = pending_.front();
  const bool last = step_ + 1 >= steps_;
  // Each step takes two calls, told apart by lit_: the first enlarges a view and holds it, the
  // second restores it and pauses. Only the last step lights the real winner; the earlier picks
  // are random and may repeat.
  if (!lit_) {
    lit_ = last ? front.winner : PickOne(front.candidates);
    SetScale(lit_, kLitScale);
    return engine::WaitInstruction::RealtimeSeconds(last ? kLastHold : kHold);
  }
  SetScale(lit_, 1);
  lit_ = nullptr;
  if (last) {
    // This erases the entry front refers to, so front must not be used after it.
    FinishFront();
    // A later unlock over one tool shows at once; one over more gets a
    // roulette of its own.
    while (!pending_.empty() && RouletteSteps(pending_.front().candidates.size()) == 0) FinishFront();
    if (pending_.empty()) return engine::WaitInstruction::Finish();
    // The same routine goes on with the next queued unlock, counting its steps from that entry's
    // own candidates.
    steps_ = RouletteSteps(pending_.front().candidates.size());
    step_ = 0;
    return engine::WaitInstruction::NextFrame();
  }
  const float pause = PauseAfter(step_, steps_);
  ++step_;
  return engine::WaitInstruction::RealtimeSeconds(pause);
}

void AbstractContentView::FinishFront() {
  CommonItemView* winner = pending_.front().winner;
  pending_.erase(pending_.begin());
  if (pending_.empty()) SetUnlocking(false);
  winner->Unlock();
}

void AbstractContentView::OnDisable() {
  if (pending_.empty()) return;
  StopRoutine(roulette_);
  lit_ = nullptr;
  for (CommonItemView* item : items_) SetScale(item, 1);
  std::vector<Pending> owed;
  // Emptied before any winner is revealed, so code called by Unlock or by the status event finds
  // no unlock still queued.
  owed.swap(pending_);
  for (const Pending& unlock : owed) unlock.winner->Unlock();
  SetUnlocking(false);
}

void ContentCarveView::Setup() {
  ToolResources& tools = ToolResources::Instance();
  AbstractContentView::Setup(&tools.CurrentCarve(), &tools.carveTools);
}

void ContentCutView::Setup() {
  ToolResources& tools = ToolResources::Instance();
  AbstractContentView::Setup(&tools.CurrentCut(), &tools.cutTools);
}

void ContentPaintView::Setup() {
  ToolResources& tools = ToolResources::Instance();
  AbstractContentView::Setup(&tools.CurrentPaint(), &tools.paintTools);
}
