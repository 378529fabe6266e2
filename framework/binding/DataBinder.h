#pragma once
// DataBinder: a scene component that copies data from a provider into
// members of scene objects. When created it resolves, for each target, a
// chain of member names walked from the provider's data type and the target
// member, and listens to the provider; when switched on (with bindOnEnable)
// and whenever the provider reports a change whose flags meet its own
// `flag`, it walks each chain from the provider's current data, converts
// the result and writes it into the target member. Listening lasts from
// creation to destruction; switching the component off does not stop it.
//
// Members are looked up by name in the bound types' tables (BindingRegistry):
// fields first, then properties, then methods. Nothing here throws: an
// unknown member or a value of the wrong type is logged, and the member
// reads as nothing and takes no writes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/DataConverter.h"
#include "framework/binding/IDataProvider.h"

class DataBinder : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "DataBinder";
  static constexpr std::uint32_t FlagAll = 255;
  static constexpr std::uint32_t FlagNone = 0;

  // One member of a type, resolved by name.
  class Wrapper {
   public:
    // Resolves name on type (nothing when the type is missing or the name
    // empty) and gives the member's value type, or null when unresolved.
    const BindingType* Init(const BindingType* type, std::string_view name);

    // Nothing when unresolved, or for an instance member without an object.
    BindingValue GetValue(const BindingValue& object) const;
    // False (after logging why) when nothing was written.
    bool SetValue(const BindingValue& object, const BindingValue& value) const;
    // Calls a method without arguments (reads a field or property).
    BindingValue Invoke(const BindingValue& object) const { return GetValue(object); }

    bool IsValid() const { return resolved_ != nullptr; }
    bool IsStatic() const { return resolved_ && resolved_->isStatic; }
    const BindingType* ReturnType() const { return resolved_ ? resolved_->valueType : nullptr; }
    const BindingMember* resolved() const { return resolved_; }
    const std::string& member() const { return member_; }
    // "Member Name: {0}\n Member: {1} ({2}) ({3})": the name asked for, the
    // resolved member's name, its value type and its kind.
    std::string ToString() const;

   private:
    // The object as the member's declaring type; null when it is not one.
    void* Self(BindingValue& object) const;

    std::string member_;
    const BindingType* type_ = nullptr;
    const BindingMember* resolved_ = nullptr;
  };

  // Wrappers, one per step of a path of member names.
  struct WrapperChain {
    std::vector<Wrapper> wrappers;

    // Resolves the names one after the other, each on the previous step's
    // value type; the chain stops before the first name that does not resolve.
    void Build(const BindingType* type, const std::vector<std::string>& paths);
    // Walks the chain from data; a step that gives nothing ends the walk with nothing.
    BindingValue Walk(const BindingValue& data) const;
  };

  // A named member of a target object.
  class Member {
   public:
    Member() = default;
    Member(BindingValue target, std::string member) : target(std::move(target)), member(std::move(member)) {}
    virtual ~Member() = default;

    BindingValue target;  // an object reference (BindingRegistry::Reference)
    std::string member;
    Wrapper wrapper;

    // "Target: {0}\n{1})" with the target and the wrapper's text.
    virtual std::string ToString() const;
    // Resolves the member on TargetType(); an unknown name is logged.
    virtual void Init();
    virtual BindingValue Target() const { return target; }
    virtual const BindingType* TargetType() const { return target.Type(); }
    virtual bool IsValid() const { return TargetType() != nullptr && wrapper.IsValid(); }

    BindingValue GetValue() const;
    bool SetValue(const BindingValue& value) const;
    // Target and member name; the resolution is not copied.
    Member Clone() const { return Member(target, member); }
  };

  // A member of a provider's data object.
  class ProviderMember : public Member {
   public:
    using Member::Member;
    BindingValue Target() const override;
    const BindingType* TargetType() const override;

   private:
    IDataProvider* Provider() const;
  };

  struct BindingTarget {
    std::vector<std::string> paths;  // member names, walked from the data object
    Member target;
    DataConverter converter;
    WrapperChain chain;  // built by Init
  };

  std::string description;
  bool bindOnEnable = true;
  std::uint32_t flag = 1;
  // The engine object that implements IDataProvider.
  engine::Ref<engine::Object> provider;
  std::vector<BindingTarget> targets;

  void Init();
  void Bind();
  void Bind(const BindingValue& data) { Bind(flag, data); }
  void Bind(std::uint32_t flags, const BindingValue& data);
  const BindingType* ProviderDataType() const;
  // The provider resolved by Init, or null.
  IDataProvider* dataProvider() const;

  void Awake() override { Init(); }
  void OnEnable() override;
  void OnDestroy() override { StopListening(); }

  static void DescribeBinding(BindingTypeBuilder<DataBinder>& type);

 private:
  void OnDataChanged(IDataProvider* changed, std::uint32_t flags, BindingValue data);
  void StopListening();

  engine::Ref<engine::Object> resolvedProvider_;
  IDataProvider* listened_ = nullptr;
};
