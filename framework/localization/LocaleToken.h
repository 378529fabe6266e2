#pragma once
// LocaleToken: a formatted token of one key, cached until the language
// changes: Token is `format` with "{0}" replaced by the key's translation
// (by the key itself when no table has it). Set writes Token, with its own
// "{0}" replaced by a value (a number in the current language's culture),
// into the bound member.

#include <any>
#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/events/EventType.h"
#include "framework/binding/BindingValue.h"
#include "framework/binding/DataBinder.h"

class LocaleToken : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "LocaleToken";

  std::string key;
  int priority = 0;
  std::string format = "{0}";
  DataBinder::Member target;
  bool dirty = true;

  const std::string& Token();
  void Set(const BindingValue& data);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguageChanged(Vantle::EventType type, std::any data);

  std::string token_ = "{0}";
  bool didInit_ = false;
};
