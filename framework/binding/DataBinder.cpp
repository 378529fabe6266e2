/*
 * Copies values from a data provider into target members, finding both ends by name. Init resolves
 * each target's path into a chain of members and subscribes to the provider; Bind then walks each
 * chain from the data, converts the result and writes it to the target. Init has to run before
 * Bind, which reads the provider that Init stored. A change event runs the same Bind with the
 * event's flags, and StopListening ends the subscription and forgets the provider.
 */
#include "framework/binding/DataBinder.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace {

using TarsinExtra::TextFormat;

std::string TypeText(const BindingType* type) { return type ? type->name() : std::string(); }

}  // namespace

// ---- Wrapper ----

const BindingType* DataBinder::Wrapper::Init(const BindingType* type, std::string_view name) {
  member_ = std::string(name);
  type_ = type;
  resolved_ = nullptr;
  if (!type || name.empty()) return nullptr;
  // Fields are searched through the whole base chain before properties, so an inherited field wins
  // over a property of the same name declared on the type itself. Methods are tried last.
  for (MemberKind kind : {MemberKind::Field, MemberKind::Property}) {
    const std::vector<const BindingMember*> found = type->Find(name, kind);
    if (!found.empty()) {
      resolved_ = found.front();
      return resolved_->valueType;
    }
  }
  const std::vector<const BindingMember*> methods = type->Find(name, MemberKind::Method);
  // Find stops at the first type with a match, so several results are overloads on one type, and a
  // name alone cannot choose between them.
  if (methods.size() > 1) {
    engine::Debug::LogError(TextFormat::Format("{0} / {1} / {2}", type->name(), name, "Ambiguous match found."));
    return nullptr;
  }
  if (methods.empty()) {
    engine::Debug::LogError(TextFormat::Format("{0} has no member {1}", type->name(), name));
    return nullptr;
  }
  resolved_ = methods.front();
  return resolved_->valueType;
}

void* DataBinder::Wrapper::Self(BindingValue& object) const {
  // The member's functions expect the object as the declaring type, so an inherited member needs
  // the address converted to that base first.
  if (const ObjectValue* o = object.Object())
    return o->type ? o->type->AddressAs(o->Address(), resolved_->declaringType) : nullptr;
  if (object.IsNone() || &BindingRegistry::Builtin(object.kind()) != resolved_->declaringType) return nullptr;
  // A plain value's own members (a vector's components) read it in place.
  return std::visit(
      [](auto& value) -> void* {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
          return nullptr;
        } else {
          return &value;
        }
      },
      object.storage());
}

BindingValue DataBinder::Wrapper::GetValue(const BindingValue& object) const {
  if (!resolved_) return {};
  // Self needs a value it can point into, and for a plain kind the address lies inside this copy,
  // so the copy must live until get returns.
  BindingValue self = object;
  void* address = nullptr;
  if (!resolved_->isStatic) {
    // Reading from nothing quietly gives nothing, since data may be absent; static members skip
    // this test because they need no object.
    if (object.IsNone()) return {};
    address = Self(self);
    if (!address) {
      engine::Debug::LogError(TextFormat::Format("{0}.{1} cannot be read on a value of type {2}", TypeText(type_),
                                                 member_, TypeText(object.Type())));
      return {};
    }
  }
  if (!resolved_->get) {
    engine::Debug::LogError(TextFormat::Format("{0}.{1} cannot be read", TypeText(type_), member_));
    return {};
  }
  return resolved_->get(address);
}

bool DataBinder::Wrapper::SetValue(const BindingValue& object, const BindingValue& value) const {
  if (!resolved_) return false;
  BindingValue self = object;
  void* address = nullptr;
  if (!resolved_->isStatic) {
    // For an object, the copy holds the same address, so the write reaches the object itself.
    // Unlike a read, a write to nothing yields a null address and is logged as an error.
    address = Self(self);
    if (!address) {
      engine::Debug::LogError(TextFormat::Format("{0}.{1} cannot be written on a value of type {2}", TypeText(type_),
                                                 member_, TypeText(object.Type())));
      return false;
    }
  }
  if (!resolved_->set) {
    engine::Debug::LogError(TextFormat::Format("{0}.{1} cannot be written", TypeText(type_), member_));
    return false;
  }
  const std::string error = resolved_->set(address, value);
  if (!error.empty()) {
    engine::Debug::LogError(TextFormat::Format("{0}.{1}: {2}", TypeText(type_), member_, error));
    return false;
  }
  return true;
}

std::string DataBinder::Wrapper::ToString() const {
  const std::string name = resolved_ ? resolved_->name : std::string();
  const std::string kind = resolved_ ? MemberKindName(resolved_->kind) : "";
  return TextFormat::Format("Member Name: {0}\n Member: {1} ({2}) ({3})", member_, name, TypeText(ReturnType()), kind);
}

// ---- WrapperChain ----

void DataBinder::WrapperChain::Build(const BindingType* type, const std::vector<std::string>& paths) {
  wrappers.clear();
  for (const std::string& name : paths) {
    Wrapper wrapper;
    const BindingType* next = wrapper.Init(type, name);
    if (!wrapper.IsValid()) break;
    wrappers.push_back(std::move(wrapper));
    // The next name is looked up in the type this member returns: for "position" then "x", "x" is
    // sought in the type of "position".
    type = next;
  }
}

BindingValue DataBinder::WrapperChain::Walk(const BindingValue& data) const {
  BindingValue value = data;
  for (const Wrapper& wrapper : wrappers) {
    value = wrapper.GetValue(value);
    // Stops at the first gap so that later members are not read from nothing. An empty chain skips
    // the loop and returns the data itself.
    if (value.IsNone()) return {};
  }
  return value;
}

// ---- Member ----

std::string DataBinder::Member::ToString() const {
  return TextFormat::Format("Target: {0}\n{1})", target.ToString(), wrapper.ToString());
}

void DataBinder::Member::Init() { wrapper.Init(TargetType(), member); }

BindingValue DataBinder::Member::GetValue() const { return wrapper.GetValue(Target()); }

bool DataBinder::Member::SetValue(const BindingValue& value) const { return wrapper.SetValue(Target(), value); }

IDataProvider* DataBinder::ProviderMember::Provider() const {
  // The cast gives null both for a missing engine object and for one that is not a provider; the
  // callers turn that into an empty value or a null type.
  return dynamic_cast<IDataProvider*>(target.EngineObject());
}

BindingValue DataBinder::ProviderMember::Target() const {
  IDataProvider* p = Provider();
  return p ? p->GetData() : BindingValue();
}

const BindingType* DataBinder::ProviderMember::TargetType() const {
  IDataProvider* p = Provider();
  return p ? p->GetDataType() : nullptr;
}

// ---- DataBinder ----

IDataProvider* DataBinder::dataProvider() const {
  // Null until Init has found a provider and again after StopListening, which makes Bind() push
  // empty values.
  return resolvedProvider_ ? dynamic_cast<IDataProvider*>(resolvedProvider_.get()) : nullptr;
}

const BindingType* DataBinder::ProviderDataType() const {
  // Reads the provider field directly, so it works before Init has run.
  auto* p = dynamic_cast<IDataProvider*>(provider.get());
  return p ? p->GetDataType() : nullptr;
}

void DataBinder::Init() {
  // Must come first: the handler has to leave the previously resolved provider before that
  // reference is replaced below.
  StopListening();
  auto* p = dynamic_cast<IDataProvider*>(provider.get());
  if (provider && !p) engine::Debug::LogError(TextFormat::Format("{0} is not a data provider", provider->name()), this);
  const BindingType* dataType = p ? p->GetDataType() : nullptr;
  for (BindingTarget& t : targets) {
    // Targets are set up even without a provider, so their own members can still be written by a
    // later Bind.
    t.chain.Build(dataType, t.paths);
    t.target.Init();
  }
  if (!p) return;
  resolvedProvider_ = provider;
  listened_ = p;
  const IDataProvider::DataChangedEvent::Handler handler(this, &DataBinder::OnDataChanged);
  // Removing before adding keeps the same handler from being registered twice.
  p->OnDataChangedEvent().Remove(handler);
  p->OnDataChangedEvent().Add(handler);
}

void DataBinder::OnEnable() {
  if (bindOnEnable) Bind();
}

void DataBinder::Bind() {
  IDataProvider* p = dataProvider();
  // Passing the binder's own flag makes the mask test succeed, except when flag is 0, which shares
  // no bit with anything.
  Bind(flag, p ? p->GetData() : BindingValue());
}

void DataBinder::Bind(std::uint32_t flags, const BindingValue& data) {
  // One shared bit is enough: with flag 4, flags 6 binds and flags 3 does not.
  if ((flags & flag) == 0) return;
  for (const BindingTarget& t : targets) {
    const BindingValue value = t.chain.Walk(data);
    // An empty result is still converted and written, so a target does not simply keep its old
    // value when the data goes away.
    t.target.SetValue(t.converter.Convert(value, t.converter.type));
  }
}

void DataBinder::OnDataChanged(IDataProvider* /*changed*/, std::uint32_t flags, BindingValue /*data*/) {
  // The provider's current data, not the event's: the event may carry a stale copy.
  if (IDataProvider* p = dataProvider()) Bind(flags, p->GetData());
}

void DataBinder::StopListening() {
  // The handler is rebuilt from the same object and method that Init registered, which is what
  // Remove has to match.
  if (resolvedProvider_ && listened_)
    listened_->OnDataChangedEvent().Remove(IDataProvider::DataChangedEvent::Handler(this, &DataBinder::OnDataChanged));
  resolvedProvider_ = nullptr;
  listened_ = nullptr;
}

// The cast picks the Bind overload without parameters, since the bare name would be ambiguous.
void DataBinder::DescribeBinding(BindingTypeBuilder<DataBinder>& type) {
  type.Base<engine::Behaviour>()
      .Field("description", &DataBinder::description)
      .Field("bindOnEnable", &DataBinder::bindOnEnable)
      .Method("Init", &DataBinder::Init)
      .Method("Bind", static_cast<void (DataBinder::*)()>(&DataBinder::Bind));
}
