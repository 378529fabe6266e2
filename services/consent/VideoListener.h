#pragma once
// VideoListener: publishes to data binding whether a rewarded video is
// loaded. While switched on it follows RewardedAvailabilityChanged on the
// framework dispatcher; it raises its change event (mask 255, the listener
// itself as data) and fires `listener` only when the value changes.

#include <any>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "foundation/events/EventType.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/IDataProvider.h"

class VideoListener : public engine::Behaviour, public IDataProvider {
 public:
  static constexpr const char* FullTypeName = "VideoListener";
  static inline const std::array<std::string, 1> _bindingFilters{"default"};

  DataChangedEvent onDataChangedEvent;
  engine::Event<bool> listener;
  std::optional<bool> _available;

  // True only when a value was published and it is true.
  bool Available() const { return _available.value_or(false); }
  // Publishes v when it differs from the value last published (or none was).
  void SetAvailable(bool v);

  DataChangedEvent& OnDataChangedEvent() override { return onDataChangedEvent; }
  const BindingType* GetDataType() override;
  BindingValue GetData() override;
  std::span<const std::string> BindingFilters() override { return _bindingFilters; }

  void OnEnable() override;
  void OnDisable() override;

  static void DescribeBinding(BindingTypeBuilder<VideoListener>& type);

 private:
  void OnRewardedAvailabilityChanged(Vantle::EventType type, std::any data);
};
