#include "framework/localization/LocalizedLabel.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/DataBinder.h"
#include "framework/localization/Localizable.h"

engine::Text* LocalizeLabel(engine::Text* label, const std::string& key) {
  // Its own scope: a Localizable woken before its target is set binds
  // nothing, and this helper may be called outside a builder's scope.
  engine::BuildScope scope;
  auto* localizable = label->gameObject()->AddComponent<Localizable>();
  Localizable::Target target;
  target.key = key;
  target.target = DataBinder::Member(BindingRegistry::Reference(label), "text");
  localizable->targets.push_back(std::move(target));
  return label;
}
