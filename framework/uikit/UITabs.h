#pragma once
// Tabs: a UITabGroup pairs tab buttons with tab pages and shows one page at
// a time. Pages and buttons find their group among their parents on first
// use when none was set. Showing and hiding switch the page's object on
// and off by default; subclasses add their own look.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace TarsinExtra {

class UITabGroup;

class UITab : public engine::Behaviour {
 public:
  engine::Ref<UITabGroup> _tabGroup;
  bool isShowing = false;

  void Setup(UITabGroup* group);
  // Whether the page's visibility changed.
  bool Show();
  bool Hide();
  UITabGroup* tabGroup();

 protected:
  virtual void DoSetup() {}
  virtual void DoShow(bool changed);
  virtual void DoHide(bool changed);
};

class UITabButton : public engine::Behaviour {
 public:
  engine::Ref<UITabGroup> _tabGroup;

  void Setup(UITabGroup* group);
  // Asks the group for this button's page; nothing without a group.
  void OnPressed();
  UITabGroup* tabGroup();

  virtual void OnTabChanged(bool /*active*/, bool /*visibilityChanged*/) {}

 protected:
  virtual void DoSetup() {}
};

class UITabGroup : public engine::Behaviour {
 public:
  struct TabPair {
    engine::Ref<UITabButton> button;
    engine::Ref<UITab> tab;
  };

  std::vector<TabPair> tabPairs;
  engine::Ref<UITab> activeTab;

  // Pairs the i-th button with the i-th page found below the group,
  // switched-off ones included, as far as the shorter list goes.
  void Reset();
  void SwitchTab(UITab* tab);
  // The first pair's page, or none.
  void SwitchToFirstTab();
  void OnTabButtonPressed(UITabButton* button);

  void Awake() override;
  void Start() override { SwitchToFirstTab(); }
};

}  // namespace TarsinExtra
