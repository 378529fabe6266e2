/*
 * Ties a parameter's change event to the enabled state of a scene component. OnEnable subscribes
 * and reports once; OnDisable unsubscribes from the parameter kept in listened_, so replacing the
 * public parameter field while enabled does not leave the handler on the old one.
 */
#include "framework/parameters/ParameterComponents.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

ParameterListener::ParameterListener()
    : handler_(IParameter::ChangedEvent::Handler::FromCallable([this](IParameter* p) { OnParameterChanged(p); })) {}

void ParameterListener::Awake() {
  if (!parameter)
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("Parameter {0} does not exist", parameterName), this);
}

void ParameterListener::OnEnable() {
  if (!parameter) return;
  listened_ = parameter;
  // Removing first keeps a repeated enable on the same parameter from registering the handler
  // twice.
  listened_->Changed().Remove(handler_);
  listened_->Changed().Add(handler_);
  if (onChanged) onChanged(listened_.get());
}

void ParameterListener::OnDisable() {
  if (listened_) listened_->Changed().Remove(handler_);
  listened_.reset();
}

void ParameterListener::OnParameterChanged(IParameter* changed) {
  if (onChanged) onChanged(changed);
}

void ParameterBinder::SetParent(std::string parent) {
  parameter_.parent = std::move(parent);
  Restart();
}

void ParameterBinder::SetChild(std::string child) {
  parameter_.child = std::move(child);
  Restart();
}

}  // namespace Vantle
