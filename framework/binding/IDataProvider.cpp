/*
 * Maps filter names to bits by a linear search, then raises the event with data fetched at that
 * moment, so a provider must change its data before raising.
 */
#include "framework/binding/IDataProvider.h"

std::uint32_t DataProviderExtension::GetFilters(IDataProvider& provider, std::span<const std::string_view> names) {
  const std::span<const std::string> filters = provider.BindingFilters();
  std::uint32_t mask = 0;
  for (std::string_view name : names)
    for (std::size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == name) {
        // Filters 1 and 33 share bit 1, so listeners cannot tell them apart.
        mask |= 1u << (i % 32);
        break;
      }
  return mask;
}

void DataProviderExtension::Raise(IDataProvider& provider, std::initializer_list<std::string_view> names) {
  const std::uint32_t mask = GetFilters(provider, names);
  provider.OnDataChangedEvent().Invoke(&provider, mask, provider.GetData());
}
