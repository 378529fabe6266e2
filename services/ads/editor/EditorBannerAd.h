#pragma once
// The editor's imitation of a banner. It is a placeholder for layout: it
// switches its own object off whenever it is switched on, and only offers
// the banner's size on the canvas for a screen.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

class EditorBannerAd final : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "EditorBannerAd";

  struct BannerSize {
    int width = 0;
    int height = 0;
    // "{0}x{1}"
    std::string ToString() const;
    friend bool operator==(const BannerSize&, const BannerSize&) = default;
  };
  // A screen: its size in pixels and its width in density-independent points.
  struct Resolution {
    int width = 0;
    int height = 0;
    float widthDp = 0;
  };

  static constexpr BannerSize BannerPhone{320, 50};
  static constexpr BannerSize BannerTablet{728, 90};

  engine::Ref<engine::GameObject> phone;
  engine::Ref<engine::GameObject> tablet;
  bool alwaysShow = false;

  void OnEnable() override;

  // The banner's size in canvas units: its share of the screen's width
  // (whole pixels) applied to the canvas width, the height in whole units
  // keeping the banner's aspect. A degenerate screen or size gives zero.
  static engine::Vector2 ActualBannerSize(const Resolution& resolution, const BannerSize& size,
                                          engine::Vector2 canvasSize);
  // The size of the root canvas's rectangle above the banner imitation;
  // zero without one.
  static engine::Vector2 CanvasSize();
  // The banner imitation in the scene, switched off or not; null when none.
  static EditorBannerAd* Banner();
};
