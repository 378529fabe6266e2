#pragma once
// UIBase<T>: the base of a screen: a scene singleton of its own type T (so
// any part reaches it through T::Current()) that answers IUIBase.
//
//   Show()  OnShowing, the object on, OnShown
//   Hide()  OnHiding, the object off, OnHidden
// The hooks and BeforeGameStart / AfterGameEnd do nothing unless the screen
// overrides them. IsShown is the object's own switch.

#include "engine/core/GameObject.h"
#include "foundation/scene/SingletonMono.h"
#include "game/screens/IUIBase.h"

template <class T>
class UIBase : public TarsinExtra::SingletonMono<T>, public IUIBase {
 public:
  // Stays outside the mutually exclusive main screens (an overlay).
  bool separated = false;

  bool IsShown() const override {
    const engine::GameObject* go = this->gameObject();
    return go && go->activeSelf();
  }
  bool IsSeparated() const override { return separated; }

  void Show() override {
    OnShowing();
    if (engine::GameObject* go = this->gameObject()) go->SetActive(true);
    OnShown();
  }
  void Hide() override {
    OnHiding();
    if (engine::GameObject* go = this->gameObject()) go->SetActive(false);
    OnHidden();
  }
  void BeforeGameStart() override {}
  void AfterGameEnd() override {}

 protected:
  UIBase() = default;
  virtual void OnShowing() {}
  virtual void OnShown() {}
  virtual void OnHiding() {}
  virtual void OnHidden() {}
};
