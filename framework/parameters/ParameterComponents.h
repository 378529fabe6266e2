#pragma once
// Scene components around parameters, and the editor's view of the global
// set. No set is ever looked up by name at run time, so a listener holds no
// parameter unless one is given to it, and the binder's lookups find none.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/binding/DataBinder.h"
#include "framework/parameters/Parameter.h"

namespace Vantle {

// Fires onChanged with its parameter once when switched on and on every
// change while it is on.
class ParameterListener : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Vantle.ParameterListener";

  std::string parameterName;
  std::function<void(IParameter*)> onChanged;
  std::shared_ptr<IParameter> parameter;

  ParameterListener();
  // Logs "Parameter {0} does not exist" unless a parameter was given.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnParameterChanged(IParameter* changed);

  IParameter::ChangedEvent::Handler handler_;
  std::shared_ptr<IParameter> listened_;
};

// A parameter named by the set that holds it and its own name.
class ParameterSelector {
 public:
  std::string parent;
  std::string child;
  // No set is looked up by name: none.
  std::shared_ptr<IParameter> Parameter() const { return nullptr; }
};

class ParameterBinder : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Vantle.ParameterBinder";

  DataBinder::Member target;
  DataConverter converter;

  const ParameterSelector& parameter() const { return parameter_; }
  // A new set or parameter name starts listening again.
  void SetParent(std::string parent);
  void SetChild(std::string child);

  void Awake() override { target.Init(); }

 private:
  void Restart() {
    StopListening();
    Listen();
  }
  void Listen() {}
  void StopListening() {}

  ParameterSelector parameter_;
};

class ParameterViewer {
 public:
  struct Definition {
    std::string title;
    std::string typeName;
  };
  static std::vector<Definition> Definitions() { return {{"Global Parameters", "Vantle.Parameters"}}; }
};

}  // namespace Vantle
