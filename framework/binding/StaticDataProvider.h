#pragma once
// Providers whose data is the static members of one type: GetData() gives
// nothing and binders read the members of GetDataType() as static members.
// Their only filter is "default".

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/IDataProvider.h"

class StaticDataProvider : public engine::Behaviour, public IDataProvider {
 public:
  static constexpr const char* FullTypeName = "StaticDataProvider";
  static inline const std::array<std::string, 1> _bindingFilters{"default"};

  DataChangedEvent onDataChangedEvent;

  DataChangedEvent& OnDataChangedEvent() override { return onDataChangedEvent; }
  BindingValue GetData() override { return {}; }
  std::span<const std::string> BindingFilters() override { return _bindingFilters; }
};

// Named constants for bindings; it has none of its own yet.
class Constants {
 public:
  static constexpr const char* FullTypeName = "Constants";
  static void DescribeBinding(BindingTypeBuilder<Constants>& /*type*/) {}
};

class ConstantDataProvider : public StaticDataProvider {
 public:
  static constexpr const char* FullTypeName = "ConstantDataProvider";
  const BindingType* GetDataType() override { return &BindingRegistry::Of<Constants>(); }
};

// The engine's quality settings as bindings see them: one fixed level.
class QualitySettings {
 public:
  static constexpr const char* FullTypeName = "QualitySettings";
  static int GetQualityLevel() { return 0; }
  static void DescribeBinding(BindingTypeBuilder<QualitySettings>& type) {
    type.StaticProperty("qualityLevel", &QualitySettings::GetQualityLevel);
  }
};

class QualitySettingDataProvider : public StaticDataProvider {
 public:
  static constexpr const char* FullTypeName = "QualitySettingDataProvider";
  const BindingType* GetDataType() override { return &BindingRegistry::Of<QualitySettings>(); }
};

// Vantle::Settings: its switches, volumes and progress values.
class SettingDataProvider : public StaticDataProvider {
 public:
  static constexpr const char* FullTypeName = "SettingDataProvider";
  const BindingType* GetDataType() override;
};
