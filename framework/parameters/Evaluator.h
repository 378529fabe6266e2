#pragma once
// Evaluators: parameters whose value is computed from an ordered list of
// operand parameters (sum from 0, product from 1, one-plus-sum). The value
// is cached and computed again only after an operand reported a change; an
// operand's change also raises the evaluator's Changed, so chains of
// evaluators stay lazy. Their value cannot be written.
//
// A cycle of evaluators (one that ends up among its own operands) raises
// each change once and reads the value cached so far instead of recursing
// without end.

#include <memory>
#include <string>
#include <vector>

#include "framework/parameters/Parameter.h"

namespace Vantle {

class IEvaluator {
 public:
  virtual ~IEvaluator() = default;
  virtual void Wakeup() = 0;
  virtual std::string LongDescription() = 0;
};

class AbstractEvaluator : public IParameter, public IEvaluator {
 public:
  AbstractEvaluator();
  explicit AbstractEvaluator(std::string name);
  ~AbstractEvaluator() override;
  AbstractEvaluator(const AbstractEvaluator&) = delete;
  AbstractEvaluator& operator=(const AbstractEvaluator&) = delete;

  ChangedEvent& Changed() override { return changed_; }
  SecuredDouble Value() override;
  // Logs "Setting value for Evaluator is not allowed".
  void SetValue(SecuredDouble value) override;
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  std::string Description() override;
  std::string LongDescription() override { return Description(); }
  void Wakeup() override {}

  // An operand already in the list logs "[{0}] already contains {1}".
  void AddParameter(std::shared_ptr<IParameter> parameter);
  const std::vector<std::shared_ptr<IParameter>>& parameters() const { return parameters_; }
  bool dirty() const { return dirty_; }

 protected:
  // The value from the operands' current values.
  virtual SecuredDouble Evaluate() = 0;
  std::string JoinedDescriptions();

 private:
  void OnOperandChanged(IParameter* operand);
  void MarkChanged();

  ChangedEvent changed_;
  // One handler for every operand, made once, so removing it always matches.
  ChangedEvent::Handler operandHandler_;
  std::vector<std::shared_ptr<IParameter>> parameters_;
  std::string name_;
  SecuredDouble value_;
  bool dirty_ = true;
  bool raising_ = false;
  bool evaluating_ = false;
};

class SumEvaluator : public AbstractEvaluator {
 public:
  using AbstractEvaluator::AbstractEvaluator;
  std::string ClassName() const override { return "SumEvaluator"; }
  // "SUM(" + the operands' descriptions joined by "," + ")".
  std::string LongDescription() override { return "SUM(" + JoinedDescriptions() + ")"; }

 protected:
  SecuredDouble Evaluate() override;
};

class ProductEvaluator : public AbstractEvaluator {
 public:
  using AbstractEvaluator::AbstractEvaluator;
  std::string ClassName() const override { return "ProductEvaluator"; }
  std::string LongDescription() override { return "Product(" + JoinedDescriptions() + ")"; }

 protected:
  SecuredDouble Evaluate() override;
};

// The sum of a parameter named "Constant" holding ConstValue and the operands.
class OneSumEvaluator : public SumEvaluator {
 public:
  explicit OneSumEvaluator(std::string name, SecuredDouble constValue = 1.0);
  // The first operand, then "Constant", then the others.
  OneSumEvaluator(std::shared_ptr<IParameter> first, SecuredDouble constValue,
                  const std::vector<std::shared_ptr<IParameter>>& others = {});
  std::string ClassName() const override { return "OneSumEvaluator"; }

  SecuredDouble ConstValue() const { return constValue_; }

 private:
  SecuredDouble constValue_;
};

}  // namespace Vantle
