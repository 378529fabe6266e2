/*
 * Answers questions about a dynamic value by looking at which alternative its variant holds. The
 * plain kinds take their binding type from the registry, while an object carries its own. An
 * object whose address has become null counts as nothing here, so its type is null and its text is
 * empty.
 */
#include "framework/binding/BindingValue.h"

#include "foundation/text/TextFormat.h"
#include "framework/binding/BindingRegistry.h"

namespace {

std::string Number(const TarsinExtra::FormatArg& value) { return TarsinExtra::TextFormat::ToString(value); }

// Joins the numbers with a comma and a space inside parentheses: 1, 0.5 and 2 give "(1, 0.5, 2)".
std::string Components(std::initializer_list<float> values) {
  std::string text = "(";
  bool first = true;
  for (float v : values) {
    if (!first) text += ", ";
    first = false;
    text += Number(v);
  }
  return text + ")";
}

}  // namespace

BindingValue::BindingValue(Storage storage) : storage_(std::move(storage)) {}

bool BindingValue::IsNone() const {
  if (kind() == Kind::None) return true;
  const ObjectValue* object = Object();
  return object && !object->Address();
}

bool BindingValue::IsNumber() const {
  const Kind k = kind();
  return k == Kind::Int || k == Kind::Long || k == Kind::Float || k == Kind::Double;
}

const BindingType* BindingValue::Type() const {
  // Tested first so that a destroyed object reports no type, although its type pointer is still
  // set, and so that the registry is not asked for kind None.
  if (IsNone()) return nullptr;
  if (const ObjectValue* object = Object()) return object->type;
  return &BindingRegistry::Builtin(kind());
}

engine::Object* BindingValue::EngineObject() const {
  const ObjectValue* object = Object();
  return object && object->isEngineObject ? object->engineObject.get() : nullptr;
}

std::string BindingValue::ToString() const {
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int32_t i) const { return Number(i); }
    std::string operator()(std::int64_t l) const { return Number(l); }
    std::string operator()(float f) const { return Number(f); }
    std::string operator()(double d) const { return Number(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const engine::Vector2& v) const { return Components({v.x, v.y}); }
    std::string operator()(const engine::Vector3& v) const { return Components({v.x, v.y, v.z}); }
    std::string operator()(const engine::Vector4& v) const { return Components({v.x, v.y, v.z, v.w}); }
    std::string operator()(const engine::Color& c) const { return "RGBA" + Components({c.r, c.g, c.b, c.a}); }
    std::string operator()(const ObjectValue& o) const {
      // This test must stay ahead of the name() call below: a destroyed engine object has a null
      // address and returns here.
      if (!o.Address()) return {};
      const std::string type = o.type ? o.type->name() : std::string();
      if (o.isEngineObject) return o.engineObject->name() + " (" + type + ")";
      return type;
    }
  };
  return std::visit(Text{}, storage_);
}

const char* BindingValue::KindName(Kind kind) {
  // Indexed by the enum value, so the order must match Kind, which in turn must match the
  // alternatives of Storage because kind() casts the variant's index.
  static constexpr const char* kNames[] = {"None", "Bool",    "Int",     "Long",    "Float", "Double",
                                           "Text", "Vector2", "Vector3", "Vector4", "Color", "Object"};
  return kNames[static_cast<std::size_t>(kind)];
}
