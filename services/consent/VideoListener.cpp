/*
 * Mirrors the availability of rewarded videos into a bool that bindings and listeners can follow.
 * While enabled it listens for the availability event; the handler ignores the payload and asks
 * Mediation again, so both paths end in SetAvailable.
 */
#include "services/consent/VideoListener.h"

#include "foundation/events/EventDispatcher.h"
#include "services/ads/Mediation.h"

namespace {
constexpr std::uint32_t kAllFilters = 255;
}

void VideoListener::SetAvailable(bool v) {
  if (_available == v) return;
  // Stored before the two notifications, so a receiver that reads Available() back gets the new
  // value.
  _available = v;
  onDataChangedEvent.Invoke(this, kAllFilters, BindingRegistry::Reference(this));
  listener.Invoke(v);
}

const BindingType* VideoListener::GetDataType() { return &BindingRegistry::Of<bool>(); }

BindingValue VideoListener::GetData() { return BindingRegistry::From(Available()); }

void VideoListener::OnEnable() {
  const EventDispatcher::Handler handler(this, &VideoListener::OnRewardedAvailabilityChanged);
  // Removing first keeps a repeated OnEnable from registering the handler twice.
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::RewardedAvailabilityChanged, handler);
  EventDispatcher::Instance().AddListener(Vantle::EventType::RewardedAvailabilityChanged, handler, 0);
  // Changes made while this was disabled went unheard, so the state is read afresh.
  SetAvailable(Mediation::IsRewardedAvailable());
}

void VideoListener::OnDisable() {
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::RewardedAvailabilityChanged,
                                             EventDispatcher::Handler(this, &VideoListener::OnRewardedAvailabilityChanged));
}

void VideoListener::OnRewardedAvailabilityChanged(Vantle::EventType /*type*/, std::any /*data*/) {
  SetAvailable(Mediation::IsRewardedAvailable());
}

void VideoListener::DescribeBinding(BindingTypeBuilder<VideoListener>& type) {
  type.Base<engine::Behaviour>().Property("Available", &VideoListener::Available, &VideoListener::SetAvailable).BinderValue();
}
