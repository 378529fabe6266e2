/*
 * Forwards reads and change events from whichever source is set. SetSource moves one stored
 * handler from the old source to the new, and that handler raises the bridge's own event, so
 * listeners stay attached across a swap.
 */
#include "framework/parameters/BridgeParameter.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

using TarsinExtra::TextFormat;

BridgeParameter::BridgeParameter() : BridgeParameter(std::string()) {}

BridgeParameter::BridgeParameter(std::string name)
    : sourceHandler_(ChangedEvent::Handler::FromCallable([this](IParameter* p) { OnSourceChanged(p); })),
      name_(std::move(name)) {}

// The handler captures this and the source may outlive the bridge, so it must be unhooked here.
BridgeParameter::~BridgeParameter() { SetSource(nullptr); }

SecuredDouble BridgeParameter::Value() { return source_ ? source_->Value() : defaultValue; }

void BridgeParameter::SetValue(SecuredDouble /*value*/) {
  engine::Debug::LogError(TextFormat::Format("Setting value for {0} is not supported", ClassName()));
}

std::string BridgeParameter::Description() {
  return TextFormat::Format("{0} ({1}, source={2})", Name(), ClassName(), source_ ? source_->Name() : std::string());
}

void BridgeParameter::SetSource(std::shared_ptr<IParameter> source) {
  if (source_) source_->Changed().Remove(sourceHandler_);
  source_ = std::move(source);
  if (source_) source_->Changed().Add(sourceHandler_);
}

void BridgeParameter::OnSourceChanged(IParameter* /*source*/) { changed_.Invoke(this); }

// The default is clamped too: with no source, default 0 and Min 2 read as 2.
SecuredDouble ClampedParameter::Value() { return SecuredDouble::Clamp(BridgeParameter::Value(), Min, Max); }

void ClampedParameter::SetValue(SecuredDouble value) {
  if (!source()) {
    engine::Debug::LogError(TextFormat::Format("{0} has no source to write", Name()));
    return;
  }
  // The value is passed on unclamped: with range 0 to 1, writing 5 hands the source 5, while a
  // read here gives at most 1.
  source()->SetValue(value);
}

}  // namespace Vantle
