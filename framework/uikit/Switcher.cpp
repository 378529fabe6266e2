/*
 * Resolves the target members of both binder sets once, on the first enable, before bindOnEnable
 * may apply State, whose virtual answer then replaces the stored _state.
 */
#include "framework/uikit/Switcher.h"

void Switcher::Switch(bool state) {
  _state = state;
  Activate(state ? onStates : offStates);
}

void Switcher::Init() {
  for (Binder& binder : onStates) binder.target.Init();
  for (Binder& binder : offStates) binder.target.Init();
}

void Switcher::Activate(const std::vector<Binder>& binders) {
  for (const Binder& binder : binders) binder.target.SetValue(binder.converter.Convert(binder.data.Value()));
}

void Switcher::OnEnable() {
  if (!didInit) {
    didInit = true;
    Init();
  }
  if (bindOnEnable) Switch(State());
}
