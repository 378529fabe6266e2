#pragma once
// Switcher: a two-state component that pushes one of two sets of bound
// values into members of other components. Each binder converts its
// constant data and writes it into its target member. With bindOnEnable the
// current State is applied each time the component is switched on; State
// is virtual so a subclass can answer a live state (whether a rewarded
// video is ready, say) instead of the stored one.

#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/binding/BindingData.h"
#include "framework/binding/DataBinder.h"
#include "framework/binding/DataConverter.h"

class Switcher : public engine::Behaviour {
 public:
  struct Binder {
    BindingData data;
    DataConverter converter;
    DataBinder::Member target;
  };

  bool bindOnEnable = false;
  std::vector<Binder> onStates;
  std::vector<Binder> offStates;
  bool _state = false;
  bool didInit = false;

  virtual bool State() const { return _state; }

  void Switch(bool state);
  // Resolves every binder's target member, those of onStates first.
  void Init();
  // Writes every binder's converted data into its target, in order.
  static void Activate(const std::vector<Binder>& binders);

  void OnEnable() override;
};
