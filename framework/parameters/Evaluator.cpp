/*
 * Computes values lazily from operands. AddParameter subscribes one shared handler to each
 * operand; a change marks the cache dirty and is passed on, and the next Value call runs the
 * subclass's Evaluate. The flags raising_ and evaluating_ stop re-entry when evaluators form a
 * loop.
 */
#include "framework/parameters/Evaluator.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

using TarsinExtra::TextFormat;

AbstractEvaluator::AbstractEvaluator() : AbstractEvaluator(std::string()) {}

AbstractEvaluator::AbstractEvaluator(std::string name)
    : operandHandler_(ChangedEvent::Handler::FromCallable([this](IParameter* p) { OnOperandChanged(p); })),
      name_(std::move(name)) {}

AbstractEvaluator::~AbstractEvaluator() {
  // Operands are shared and can outlive this object, while the handler captures this.
  for (const auto& p : parameters_) p->Changed().Remove(operandHandler_);
}

SecuredDouble AbstractEvaluator::Value() {
  // A read that comes back here during Evaluate gets the previous value_.
  if (!dirty_ || evaluating_) return value_;
  evaluating_ = true;
  value_ = Evaluate();
  evaluating_ = false;
  dirty_ = false;
  return value_;
}

void AbstractEvaluator::SetValue(SecuredDouble /*value*/) {
  engine::Debug::LogError("Setting value for Evaluator is not allowed");
}

std::string AbstractEvaluator::Description() { return TextFormat::Format("{0} ({1})", Name(), ClassName()); }

void AbstractEvaluator::AddParameter(std::shared_ptr<IParameter> parameter) {
  if (!parameter) return;
  // Compares pointers, not names, so two different operands with the same name are both accepted.
  if (std::find(parameters_.begin(), parameters_.end(), parameter) != parameters_.end()) {
    engine::Debug::LogError(TextFormat::Format("[{0}] already contains {1}", Name(), parameter->Name()));
    return;
  }
  parameter->Changed().Add(operandHandler_);
  parameters_.push_back(std::move(parameter));
  MarkChanged();
}

std::string AbstractEvaluator::JoinedDescriptions() {
  std::string joined;
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (i > 0) joined += ",";
    joined += parameters_[i]->Description();
  }
  return joined;
}

void AbstractEvaluator::OnOperandChanged(IParameter* /*operand*/) { MarkChanged(); }

void AbstractEvaluator::MarkChanged() {
  // Set before Invoke, so a listener that reads Value during the event triggers a new evaluation
  // instead of getting the old cache.
  dirty_ = true;
  if (raising_) return;
  raising_ = true;
  changed_.Invoke(this);
  raising_ = false;
}

SecuredDouble SumEvaluator::Evaluate() {
  SecuredDouble sum = 0.0;
  for (const auto& p : parameters()) sum = sum + p->Value();
  return sum;
}

SecuredDouble ProductEvaluator::Evaluate() {
  SecuredDouble product = 1.0;
  for (const auto& p : parameters()) product = product * p->Value();
  return product;
}

OneSumEvaluator::OneSumEvaluator(std::string name, SecuredDouble constValue)
    : SumEvaluator(std::move(name)), constValue_(constValue) {
  // The constant is an ordinary operand, so the inherited sum includes it: 1 with operands 0.5 and
  // 0.25 gives 1.75.
  AddParameter(std::make_shared<Parameter>("Constant", constValue));
}

OneSumEvaluator::OneSumEvaluator(std::shared_ptr<IParameter> first, SecuredDouble constValue,
                                 const std::vector<std::shared_ptr<IParameter>>& others)
    : constValue_(constValue) {
  // A null first is skipped, which leaves the constant at the head of the list.
  AddParameter(std::move(first));
  AddParameter(std::make_shared<Parameter>("Constant", constValue));
  for (const auto& p : others) AddParameter(p);
}

}  // namespace Vantle
