/*
 * Mirrors a parameter into one member of a target object through the binding layer. The
 * constructor checks its inputs, resolves the member, subscribes to the parameter's change event
 * and makes the first write; later writes are driven by that event.
 */
#include "framework/parameters/ParameterSetter.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

ParameterSetter::ParameterSetter(std::shared_ptr<IParameter> parameter, BindingValue target, std::string member)
    : parameter_(std::move(parameter)),
      target_(std::move(target)),
      handler_(IParameter::ChangedEvent::Handler::FromCallable([this](IParameter* p) { OnChanged(p); })) {
  if (!parameter_ || target_.IsNone() || member.empty()) {
    engine::Debug::LogError("Something is NULL");
    return;
  }
  const BindingType* type = target_.Type();
  wrapper_.Init(type, member);
  if (!wrapper_.IsValid()) {
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("Wrong member {0}.{1}", type->name(), member));
    return;
  }
  parameter_->Changed().Add(handler_);
  listening_ = true;
  Write();
}

ParameterSetter::~ParameterSetter() {
  // listening_ is set only once every constructor check has passed, so a null parameter_ is never
  // dereferenced here. The handler captures this, so it must be removed before the object goes
  // away.
  if (listening_) parameter_->Changed().Remove(handler_);
}

void ParameterSetter::OnChanged(IParameter* /*parameter*/) {
  if (target_.IsNone() || !wrapper_.IsValid()) {
    engine::Debug::LogError("Some many thing must be wrong");
    return;
  }
  Write();
}

void ParameterSetter::Write() { wrapper_.SetValue(target_, BindingRegistry::Copy(parameter_->Value())); }

}  // namespace Vantle
