#pragma once
// A source of data for binders: it names the type of its data object, hands
// the object out, and raises OnDataChangedEvent with a flag mask of its
// BindingFilters (bit i stands for filter i) when the data changed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/binding/BindingValue.h"

class IDataProvider {
 public:
  // (provider, flag mask, data object)
  using DataChangedEvent = engine::Event<IDataProvider*, std::uint32_t, BindingValue>;

  virtual ~IDataProvider() = default;
  virtual DataChangedEvent& OnDataChangedEvent() = 0;
  // The type of the data object; null when there is none.
  virtual const BindingType* GetDataType() = 0;
  virtual BindingValue GetData() = 0;
  virtual std::span<const std::string> BindingFilters() = 0;
};

class DataProviderExtension {
 public:
  // For each name found in the provider's filters at index i, bit (i mod 32);
  // names not found add nothing.
  static std::uint32_t GetFilters(IDataProvider& provider, std::span<const std::string_view> names);
  static std::uint32_t GetFilters(IDataProvider& provider, std::initializer_list<std::string_view> names) {
    return GetFilters(provider, std::span<const std::string_view>(names.begin(), names.size()));
  }
  // Raises the provider's event as (provider, GetFilters(provider, names), data).
  static void Raise(IDataProvider& provider, std::initializer_list<std::string_view> names);
};
