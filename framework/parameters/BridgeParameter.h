#pragma once
// Parameters that stand for another one: a bridge reads its source (or its
// default without one) and re-raises the source's Changed as its own; a
// clamped bridge also keeps the read inside [Min, Max] and passes writes on
// to the source.

#include <memory>
#include <string>

#include "framework/parameters/Parameter.h"

namespace Vantle {

class BridgeParameter : public IParameter {
 public:
  BridgeParameter();
  explicit BridgeParameter(std::string name);
  ~BridgeParameter() override;
  BridgeParameter(const BridgeParameter&) = delete;
  BridgeParameter& operator=(const BridgeParameter&) = delete;

  ChangedEvent& Changed() override { return changed_; }
  SecuredDouble Value() override;
  // Not supported: logs an error and changes nothing.
  void SetValue(SecuredDouble value) override;
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  // "{0} ({1}, source={2})": the name, the class name and the source's name.
  std::string Description() override;
  std::string ClassName() const override { return "BridgeParameter"; }

  const std::shared_ptr<IParameter>& source() const { return source_; }
  // Stops listening to the old source and listens to the new one.
  void SetSource(std::shared_ptr<IParameter> source);

  SecuredDouble defaultValue = 0.0;

 private:
  void OnSourceChanged(IParameter* source);

  ChangedEvent changed_;
  ChangedEvent::Handler sourceHandler_;  // made once, so removing it always matches
  std::string name_;
  std::shared_ptr<IParameter> source_;
};

class ClampedParameter : public BridgeParameter {
 public:
  using BridgeParameter::BridgeParameter;
  ClampedParameter(std::string name, SecuredDouble min, SecuredDouble max)
      : BridgeParameter(std::move(name)), Min(min), Max(max) {}

  SecuredDouble Value() override;
  // Writes the source; without one, logs an error.
  void SetValue(SecuredDouble value) override;
  std::string ClassName() const override { return "ClampedParameter"; }

  SecuredDouble Min = 0.0;
  SecuredDouble Max = 1.0;
};

}  // namespace Vantle
