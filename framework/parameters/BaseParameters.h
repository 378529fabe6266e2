#pragma once
// BaseParameters: a set of named parameters built from its declarations.
// A set's class lists its declarations and its parameter properties and
// calls Build from its own constructor (after its members exist):
//   1. the parameter names are checked for duplicates (Names);
//   2. each declaration creates its parameter under its name ("Parameter
//      with key {0} already existed" skips a second one);
//   3. evaluators, bridges and clamps are wired by the names their
//      declarations give (missing names and wrong kinds are logged, and the
//      next entry is wired);
//   4. each property marked AutoBind receives the parameter of its name.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/parameters/ParameterAttributes.h"

namespace Vantle {

// A property of a parameter set that holds a parameter.
struct ParameterProperty {
  std::string name;
  std::optional<AutoBindAttribute> autoBind;
  std::function<std::shared_ptr<IParameter>()> get;
  // False when the parameter is not of the property's type.
  std::function<bool(const std::shared_ptr<IParameter>&)> set;

  // A property kept in slot, of parameter type P.
  template <class P>
  static ParameterProperty Of(std::string name, std::shared_ptr<P>& slot,
                              std::optional<AutoBindAttribute> autoBind = std::nullopt) {
    ParameterProperty property;
    property.name = std::move(name);
    property.autoBind = std::move(autoBind);
    property.get = [&slot]() -> std::shared_ptr<IParameter> { return slot; };
    property.set = [&slot](const std::shared_ptr<IParameter>& parameter) {
      std::shared_ptr<P> typed = std::dynamic_pointer_cast<P>(parameter);
      if (parameter && !typed) return false;
      slot = std::move(typed);
      return true;
    };
    return property;
  }
};

class BaseParameters {
 public:
  using Declarations = std::vector<std::unique_ptr<ParameterDeclaration>>;

  virtual ~BaseParameters() = default;

  // The parameter of that name, or null.
  std::shared_ptr<IParameter> operator[](std::string_view name) const;
  // The set's own property of that name when it holds a parameter.
  std::shared_ptr<IParameter> GetParameterByName(std::string_view name) const;
  // The names of the set's parameter properties.
  std::vector<std::string> ParameterProperties() const;

  const std::map<std::string, std::shared_ptr<IParameter>, std::less<>>& parameterMap() const { return parameterMap_; }

 protected:
  void Build(Declarations declarations, std::vector<ParameterProperty> properties);

 private:
  void Wire(const ParameterDeclaration& declaration);
  void WireEvaluator(const ParameterDeclaration& declaration, AbstractEvaluator& evaluator);
  void WireBridge(const ParameterDeclaration& declaration, BridgeParameter& bridge);
  void WireTwoParams(const ParameterDeclaration& declaration, TwoParamsEvaluator& evaluator);
  void AutoBind();

  Declarations declarations_;
  std::vector<ParameterProperty> properties_;
  std::map<std::string, std::shared_ptr<IParameter>, std::less<>> parameterMap_;
};

// The game's global parameter set; nothing creates one.
class Parameters : public BaseParameters {
 public:
  static Parameters* Instance() { return instance; }
  static void ResetForTests() { instance = nullptr; }

 private:
  static inline Parameters* instance = nullptr;
};

}  // namespace Vantle
