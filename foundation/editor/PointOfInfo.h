#pragma once
// An annotation marker that exists only in the editor: outside it, creating
// one does nothing, and a marker found in a scene destroys its own object
// when it wakes, so markers never reach a player's scene.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

namespace TarsinExtra {

// Outside the class so that it can be a default argument of Create.
struct PointOfInfoVisual {
  engine::Color textColor = engine::Color::black;
  engine::Color backgroundTint = engine::Color::white;
};

class PointOfInfo : public engine::Behaviour {
 public:
  using Visual = PointOfInfoVisual;

  engine::Ref<engine::Texture2D> boxBG;
  std::string title = "info";
  std::string details;
  Visual visual;

  // In the editor: a new object "poi-<title>" at position, under parent when
  // given, holding a marker with these texts and looks. Elsewhere null, and
  // nothing is created.
  static PointOfInfo* Create(engine::Vector3 position, const std::string& title, const std::string& details,
                             engine::Transform* parent = nullptr, const Visual& visual = {});

  void Awake() override;
};

}  // namespace TarsinExtra
