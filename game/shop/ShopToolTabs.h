#pragma once
// The tool shop's tab bar: one tab per tool kind. The active tab takes its
// active picture, tint and label colour and shows its content view (set up
// anew each time); the others are inactive and their content hidden.
// Tapping a tab makes it the active one and reports the kind to analytics
// ("grinder", "drill", "spray").

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/uikit/RippleBase.h"
#include "workpiece/tools/ToolKind.h"

class BaseAbstractContentView;
class TabStoreView;

class ButtonTabView : public RippleButton {
 public:
  engine::Sprite* spriteActive = nullptr;
  engine::Sprite* spriteInactive = nullptr;
  engine::Color colorActive = engine::Color::white;
  engine::Color colorInactive = engine::Color::white;
  engine::Color colorTextActive = engine::Color::white;
  engine::Color colorTextInActive = engine::Color::black;
  BaseAbstractContentView* targetContent = nullptr;
  TabStoreView* tabStoreView = nullptr;
  // The tab's image; when not given, the image on the tab's own object,
  // found on first use.
  engine::Image* targetImage = nullptr;

  void SetActive(bool isActive);
  bool IsActive() const { return active_; }
  void OnClicked() override;

  // The analytics name of a kind's tab.
  static std::string_view AnalyticsName(ToolKind kind);

 private:
  engine::Image* TargetImage();

  bool active_ = false;
};

class TabStoreView : public engine::Behaviour {
 public:
  std::vector<ButtonTabView*> tabsView;
  ButtonTabView* defaultTab = nullptr;

  void Setup();
  void SetActiveTab(ButtonTabView* tab);
};
