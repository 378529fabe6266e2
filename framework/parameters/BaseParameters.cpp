/*
 * Creates a set of named parameters from declarations and connects them to each other and to
 * properties. Build first creates the parameters, then wires evaluators and bridges to the
 * parameters they name, and last binds the properties that ask for it. Wiring waits until creation
 * is finished, so a declaration may name a parameter declared after it. A name that cannot be
 * found is logged, and the work goes on with the rest.
 */
#include "framework/parameters/BaseParameters.h"

#include <exception>

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"
#include "framework/parameters/Names.h"

namespace Vantle {

using TarsinExtra::TextFormat;

namespace {

void Error(std::string_view text) { engine::Debug::LogError(text); }

}  // namespace

// Uses find because the map's own operator[] would insert an empty entry for an unknown name.
std::shared_ptr<IParameter> BaseParameters::operator[](std::string_view name) const {
  const auto it = parameterMap_.find(name);
  return it == parameterMap_.end() ? nullptr : it->second;
}

// Searches by property name and returns what the property holds now, whereas operator[] searches
// by declared parameter name. The two names can differ, since a property is bound through the name
// in its autoBind.
std::shared_ptr<IParameter> BaseParameters::GetParameterByName(std::string_view name) const {
  for (const ParameterProperty& property : properties_)
    if (property.name == name) return property.get();
  return nullptr;
}

std::vector<std::string> BaseParameters::ParameterProperties() const {
  std::vector<std::string> names;
  for (const ParameterProperty& property : properties_) names.push_back(property.name);
  return names;
}

void BaseParameters::Build(Declarations declarations, std::vector<ParameterProperty> properties) {
  declarations_ = std::move(declarations);
  properties_ = std::move(properties);
  Names::ValidateProperties();

  // Only the declarations that made a parameter are wired: a skipped
  // second declaration of a name must not wire the first one's parameter.
  std::vector<const ParameterDeclaration*> made;
  for (const auto& declaration : declarations_) {
    if (parameterMap_.contains(declaration->name)) {
      Error(TextFormat::Format("Parameter with key {0} already existed", declaration->name));
      continue;
    }
    // A declaration whose Create returns null gets neither a map entry nor wiring, and its name
    // stays free for a later declaration.
    if (std::shared_ptr<IParameter> parameter = declaration->Create()) {
      parameterMap_[declaration->name] = parameter;
      // The plain pointers stay valid because declarations_ keeps the objects alive and is not
      // changed during the wiring below.
      made.push_back(declaration.get());
    }
  }

  for (const ParameterDeclaration* declaration : made) {
    // Caught for each declaration, so one that throws while being wired stops neither the others
    // nor AutoBind.
    try {
      Wire(*declaration);
    } catch (const std::exception& e) {
      Error(TextFormat::Format("{0} {1} {2}", declaration->name, e.what(), ""));
    }
  }
  AutoBind();
}

// The parameter's runtime type chooses the wiring, and the first matching cast wins. A parameter
// of none of these three kinds has nothing to connect and is left alone.
void BaseParameters::Wire(const ParameterDeclaration& declaration) {
  const std::shared_ptr<IParameter> parameter = (*this)[declaration.name];
  if (auto* evaluator = dynamic_cast<AbstractEvaluator*>(parameter.get())) {
    WireEvaluator(declaration, *evaluator);
  } else if (auto* bridge = dynamic_cast<BridgeParameter*>(parameter.get())) {
    WireBridge(declaration, *bridge);
  } else if (auto* twoParams = dynamic_cast<TwoParamsEvaluator*>(parameter.get())) {
    WireTwoParams(declaration, *twoParams);
  }
}

void BaseParameters::WireEvaluator(const ParameterDeclaration& declaration, AbstractEvaluator& evaluator) {
  const auto* list = dynamic_cast<const OperandListAttribute*>(&declaration);
  if (!list) {
    Error(TextFormat::Format("Attribute {0} is not applicable for eveluator {1}", declaration.ClassName(),
                             evaluator.Name()));
    return;
  }
  // Operands are added in the order they are written and a missing one is skipped: for "a", "x",
  // "b" without an "x", the evaluator gets a and b.
  for (const std::string& operand : list->operands) {
    std::shared_ptr<IParameter> parameter = (*this)[operand];
    if (!parameter) {
      Error(TextFormat::Format("Parameter named {0} not found for evaluator {1}", operand, evaluator.Name()));
      continue;
    }
    evaluator.AddParameter(std::move(parameter));
  }
}

void BaseParameters::WireBridge(const ParameterDeclaration& declaration, BridgeParameter& bridge) {
  const auto* bridged = dynamic_cast<const BridgeParameterAttribute*>(&declaration);
  if (!bridged) {
    Error(TextFormat::Format("Attribute {0} is not applicable for bridge {1}", declaration.ClassName(), bridge.Name()));
    return;
  }
  // The source must belong to this same set, since only its own map is searched.
  std::shared_ptr<IParameter> source = (*this)[bridged->source];
  if (!source) {
    Error(TextFormat::Format("Paramter {0} not found", bridged->source));
    return;
  }
  bridge.SetSource(std::move(source));
}

void BaseParameters::WireTwoParams(const ParameterDeclaration& declaration, TwoParamsEvaluator& evaluator) {
  const auto* two = dynamic_cast<const TwoParamsAttribute*>(&declaration);
  if (!two) {
    Error(TextFormat::Format("Attribute {0} is not applicable for TwoParamsEvaluator {1}", declaration.ClassName(),
                             evaluator.Name()));
    return;
  }
  // Each side is set on its own, so a missing A is logged and B is still connected.
  if (std::shared_ptr<IParameter> a = (*this)[two->A]) {
    evaluator.SetA(std::move(a));
  } else {
    Error(TextFormat::Format("Paramter {0} not found", two->A));
  }
  if (std::shared_ptr<IParameter> b = (*this)[two->B]) {
    evaluator.SetB(std::move(b));
  } else {
    Error(TextFormat::Format("Paramter {0} not found", two->B));
  }
}

void BaseParameters::AutoBind() {
  for (ParameterProperty& property : properties_) {
    if (!property.autoBind) continue;
    const std::shared_ptr<IParameter> parameter = (*this)[property.autoBind->name];
    // The parameter is null when its name is unknown and is still passed to set, which is why the
    // message checks it before asking for ClassName.
    if (!property.set(parameter))
      Error(TextFormat::Format("Error binding {0} ({1})", property.name,
                               parameter ? parameter->ClassName() : std::string()));
    // Reads the property back instead of testing the parameter, so a property left empty by a
    // refused binding is reported as well.
    if (!property.get()) engine::Debug::LogWarning(TextFormat::Format("Binding for {0} is null", property.name));
  }
}

}  // namespace Vantle
