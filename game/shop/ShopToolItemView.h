#pragma once
// The tool shop's item views: one per tool of a tab. An item shows the
// tool's icon, a lock while the tool is locked and a mark while it is the
// selection of its kind; tapping an unlocked item selects its tool (the
// catalogue stores the selection), tapping a locked one does nothing.
//
// The view follows the selection through its change event, so a selection
// made anywhere (another item, the roulette, the level) moves the mark.
// The current item also shows its tool in the preview region, when the
// scene has one.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "workpiece/tools/ScriptTool.h"

class AbstractSelectItemView : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  ScriptTool* LoadedScriptTool() const { return tool_; }
  ScriptToolSelection* CurrentValue() const { return currentValue_; }

  void OnPointerClick(const engine::PointerEventData& eventData) override;
  // Follows currentValue (and stops following the one before), shows tool.
  virtual void Setup(ScriptToolSelection* currentValue, ScriptTool* scriptTool);
  virtual void UpdateUI() = 0;
  void Refresh() { Setup(currentValue_, tool_); }

  // Selects the tool when it is unlocked; the click handler's work.
  void Select();
  // Unlocks the tool, then selects it.
  void Unlock();
  bool IsCurrent() const;
  bool IsLocked() const { return tool_ && !tool_->IsUnlocked(); }


 private:
  void Follow(ScriptToolSelection* value);

  ScriptTool* tool_ = nullptr;
  ScriptToolSelection* currentValue_ = nullptr;
};

class CommonItemView : public AbstractSelectItemView {
 public:
  engine::GameObject* lockedView = nullptr;
  engine::GameObject* unlockedView = nullptr;
  engine::GameObject* currentView = nullptr;
  engine::Image* avatarView = nullptr;

  void UpdateUI() override;
};

class CarveItemView : public CommonItemView {};
class CutItemView : public CommonItemView {};
class PaintItemView : public CommonItemView {};
