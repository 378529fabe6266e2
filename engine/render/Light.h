#pragma once
// Light: a directional light shines along its transform's forward with
// colour times intensity; point and spot lights are kept for completeness
// but the built-in shaders read only the strongest directional light. With
// no light in the scene, renderers use a soft daylight from above and
// slightly in front.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
 public:
  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  float range() const { return range_; }
  void SetRange(float range) { range_ = range; }

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white;
  float intensity_ = 1;
  float range_ = 10;
};

}  // namespace engine
