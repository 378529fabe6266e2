#pragma once
// Named game-balance values: a parameter holds a masked double and raises
// Changed (with itself) whenever it is written. Plain parameters store what
// they are given, constants refuse the new value (but still report the
// write) and bound ones clamp it. Parameters are shared (std::shared_ptr):
// the sets, evaluators and bridges that use one keep it alive.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "framework/secured/SecuredDouble.h"

namespace Vantle {

class IParameter {
 public:
  using ChangedEvent = engine::Event<IParameter*>;

  virtual ~IParameter() = default;
  virtual ChangedEvent& Changed() = 0;
  // Not const: evaluators compute and cache on read.
  virtual SecuredDouble Value() = 0;
  virtual void SetValue(SecuredDouble value) = 0;
  virtual const std::string& Name() const = 0;
  virtual void SetName(std::string name) = 0;
  virtual std::string Description() = 0;
  // The class's own name, as descriptions and errors show it.
  virtual std::string ClassName() const = 0;
};

class AbstractParameter : public IParameter {
 public:
  AbstractParameter() = default;
  explicit AbstractParameter(SecuredDouble value) : value(value) {}
  explicit AbstractParameter(std::string name) : name_(std::move(name)) {}
  AbstractParameter(std::string name, SecuredDouble value) : value(value), name_(std::move(name)) {}

  ChangedEvent& Changed() override { return changed_; }
  SecuredDouble Value() override { return value; }
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  // "{0} ({1})": the name and the class name.
  std::string Description() override;

 protected:
  void OnChanged() { changed_.Invoke(this); }

  SecuredDouble value;

 private:
  ChangedEvent changed_;
  std::string name_;
};

class Parameter : public AbstractParameter {
 public:
  using AbstractParameter::AbstractParameter;
  void SetValue(SecuredDouble newValue) override;
  std::string ClassName() const override { return "Parameter"; }
};

// A write logs "Cannot change value of {0}" (the class name), keeps the value
// and still raises Changed.
class ConstantParameter : public AbstractParameter {
 public:
  using AbstractParameter::AbstractParameter;
  void SetValue(SecuredDouble newValue) override;
  std::string ClassName() const override { return "ConstantParameter"; }
};

// Writes are clamped to [minValue, maxValue].
class BoundParameter : public AbstractParameter {
 public:
  using AbstractParameter::AbstractParameter;
  // maxValue becomes the larger of the two bounds.
  BoundParameter(std::string name, SecuredDouble min, SecuredDouble max);

  void SetValue(SecuredDouble newValue) override;
  std::string ClassName() const override { return "BoundParameter"; }

  SecuredDouble minValue = 0.0;
  SecuredDouble maxValue = 1.0;
};

}  // namespace Vantle
