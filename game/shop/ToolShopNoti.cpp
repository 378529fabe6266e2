/*
 * Decides whether the badge is due and subscribes to the two events that can change the answer.
 * The unlock event is static, while the cash event belongs to a controller, so that controller is
 * remembered for unsubscribing.
 */
#include "game/shop/ToolShopNoti.h"

#include "workpiece/GameConfig.h"
#include "workpiece/ToolResources.h"
#include "workpiece/tools/ScriptTool.h"

void ToolShopNoti::RegisterListeners() {
  ScriptTool::OnAnyUnlockChanged.Add(this, &ToolShopNoti::UpdateNoti);
  GlobalController* global = GlobalController::Current();
  if (!global) return;
  global->onDisplayCashChanged.Add(this, &ToolShopNoti::UpdateNoti);
  listened_ = global;
}

void ToolShopNoti::UnregisterListeners() {
  ScriptTool::OnAnyUnlockChanged.Remove(this);
  // Uses the remembered controller, not Current, which may by now be another one or null.
  if (GlobalController* global = listened_.get()) global->onDisplayCashChanged.Remove(this);
  listened_.Reset();
}

bool ToolShopNoti::ShouldShowNoti() const {
  const GameConfig* config = GameConfig::TryInstance();
  ToolResources* tools = ToolResources::TryInstance();
  if (!config || !tools) return false;
  if (GlobalController::cash().Value() < config->shopUnlockCost) return false;
  for (ScriptTool* tool : tools->AllTools())
    if (tool && !tool->IsUnlocked()) return true;
  return false;
}
