#pragma once
// Evaluators of two operands, A and B, computed afresh on every read (no
// cache): the smaller, the larger, the quotient, the difference, the power.
// A change of either operand raises the evaluator's Changed. Made from two
// plain numbers, the operands are constant parameters.

#include <memory>
#include <string>

#include "framework/parameters/Parameter.h"

namespace Vantle {

class TwoParamsEvaluator : public IParameter {
 public:
  explicit TwoParamsEvaluator(std::string name = {});
  TwoParamsEvaluator(std::string name, SecuredDouble a, SecuredDouble b);
  ~TwoParamsEvaluator() override;
  TwoParamsEvaluator(const TwoParamsEvaluator&) = delete;
  TwoParamsEvaluator& operator=(const TwoParamsEvaluator&) = delete;

  ChangedEvent& Changed() override { return changed_; }
  SecuredDouble Value() override;
  // Logs "Setting value for Evaluator is not allowed".
  void SetValue(SecuredDouble value) override;
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  std::string Description() override;

  const std::shared_ptr<IParameter>& A() const { return a_; }
  const std::shared_ptr<IParameter>& B() const { return b_; }
  // Stops listening to the old operand and listens to the new one.
  void SetA(std::shared_ptr<IParameter> a) { Replace(a_, std::move(a)); }
  void SetB(std::shared_ptr<IParameter> b) { Replace(b_, std::move(b)); }

 protected:
  virtual SecuredDouble Compute(SecuredDouble a, SecuredDouble b) = 0;

 private:
  void Replace(std::shared_ptr<IParameter>& slot, std::shared_ptr<IParameter> next);

  ChangedEvent changed_;
  ChangedEvent::Handler operandHandler_;
  std::string name_;
  std::shared_ptr<IParameter> a_;
  std::shared_ptr<IParameter> b_;
};

class MinEvaluator : public TwoParamsEvaluator {
 public:
  using TwoParamsEvaluator::TwoParamsEvaluator;
  std::string ClassName() const override { return "MinEvaluator"; }

 protected:
  SecuredDouble Compute(SecuredDouble a, SecuredDouble b) override { return SecuredDouble::Min(a, b); }
};

class MaxEvaluator : public TwoParamsEvaluator {
 public:
  using TwoParamsEvaluator::TwoParamsEvaluator;
  std::string ClassName() const override { return "MaxEvaluator"; }

 protected:
  SecuredDouble Compute(SecuredDouble a, SecuredDouble b) override { return SecuredDouble::Max(a, b); }
};

class DivEvaluator : public TwoParamsEvaluator {
 public:
  using TwoParamsEvaluator::TwoParamsEvaluator;
  std::string ClassName() const override { return "DivEvaluator"; }

 protected:
  SecuredDouble Compute(SecuredDouble a, SecuredDouble b) override { return a / b; }
};

class SubtractEvaluator : public TwoParamsEvaluator {
 public:
  using TwoParamsEvaluator::TwoParamsEvaluator;
  std::string ClassName() const override { return "SubtractEvaluator"; }

 protected:
  SecuredDouble Compute(SecuredDouble a, SecuredDouble b) override { return a - b; }
};

class PowEvaluator : public TwoParamsEvaluator {
 public:
  using TwoParamsEvaluator::TwoParamsEvaluator;
  std::string ClassName() const override { return "PowEvaluator"; }

 protected:
  SecuredDouble Compute(SecuredDouble a, SecuredDouble b) override { return a.Pow(b.Value()); }
};

}  // namespace Vantle
