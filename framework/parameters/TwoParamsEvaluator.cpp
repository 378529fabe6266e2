/*
 * Combines two operand parameters into one value and passes on their change events as its own.
 * Subclasses supply the formula through Compute; both operands share one handler, which Replace
 * moves from the old operand to the new.
 */
#include "framework/parameters/TwoParamsEvaluator.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

TwoParamsEvaluator::TwoParamsEvaluator(std::string name)
    : operandHandler_(ChangedEvent::Handler::FromCallable([this](IParameter*) { changed_.Invoke(this); })),
      name_(std::move(name)) {}

TwoParamsEvaluator::TwoParamsEvaluator(std::string name, SecuredDouble a, SecuredDouble b)
    : TwoParamsEvaluator(std::move(name)) {
  SetA(std::make_shared<ConstantParameter>(a));
  SetB(std::make_shared<ConstantParameter>(b));
}

TwoParamsEvaluator::~TwoParamsEvaluator() {
  // Operands are shared and may outlive the evaluator, so emptying the slots takes back the
  // handler that captures this.
  SetA(nullptr);
  SetB(nullptr);
}

SecuredDouble TwoParamsEvaluator::Value() {
  // A missing operand counts as 0: a difference with no A and B = 3 gives -3.
  const SecuredDouble a = a_ ? a_->Value() : SecuredDouble(0.0);
  const SecuredDouble b = b_ ? b_->Value() : SecuredDouble(0.0);
  return Compute(a, b);
}

void TwoParamsEvaluator::SetValue(SecuredDouble /*value*/) {
  engine::Debug::LogError("Setting value for Evaluator is not allowed");
}

std::string TwoParamsEvaluator::Description() {
  return TarsinExtra::TextFormat::Format("{0} ({1})", Name(), ClassName());
}

void TwoParamsEvaluator::Replace(std::shared_ptr<IParameter>& slot, std::shared_ptr<IParameter> next) {
  if (slot) slot->Changed().Remove(operandHandler_);
  slot = std::move(next);
  if (slot) slot->Changed().Add(operandHandler_);
}

}  // namespace Vantle
