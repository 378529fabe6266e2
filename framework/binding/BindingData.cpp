/*
 * Turns a stored constant into a BindingValue, choosing the parser by kind. Nothing is cached: the
 * text is parsed at each read, so a changed kind or text shows in the next one.
 */
#include "framework/binding/BindingData.h"

#include "foundation/text/VectorText.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/NumberText.h"

namespace {

BindingValue Of(BindingValue::Storage storage) { return BindingValue(std::move(storage)); }

}  // namespace

BindingValue BindingData::Value() const {
  switch (kind) {
    case Kind::Text:
      return Of(text);
    case Kind::Asset:
      // A null asset yields the empty value.
      return BindingRegistry::Reference(asset.get());
    case Kind::Float: {
      float value = 0;
      return Of(Extensions::TryParseFloat(text, value) ? value : 0.0f);
    }
    case Kind::Vector2:
      return Of(Extensions::ToVector2(text));
    case Kind::Vector3:
      return Of(Extensions::ToVector3(text));
    case Kind::Vector4:
      return Of(Extensions::ToVector4(text));
    case Kind::Color: {
      const engine::Vector4 v = Extensions::ToVector4(text);
      // The components map in order to red, green, blue and alpha, so "1|0|0|1" is red with alpha
      // 1.
      return Of(engine::Color(v.x, v.y, v.z, v.w));
    }
    case Kind::Bool:
      return Of(text == "1");
    case Kind::Int:
      return Of(NumberText::ParseInt32(text).value_or(0));
  }
  // Reached only when kind holds a number outside the enumeration.
  return {};
}

void BindingData::CopyFrom(const BindingData& other) {
  kind = other.kind;
  text = other.text;
  asset = other.asset;
}
