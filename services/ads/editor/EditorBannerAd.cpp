/*
 * Works out how large a banner appears on the canvas from its size in points and the screen's
 * density, and finds the placeholder and its root canvas in the scene.
 */
#include "services/ads/editor/EditorBannerAd.h"


#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/text/TextFormat.h"

std::string EditorBannerAd::BannerSize::ToString() const {
  return TarsinExtra::TextFormat::Format("{0}x{1}", width, height);
}

void EditorBannerAd::OnEnable() { gameObject()->SetActive(false); }

engine::Vector2 EditorBannerAd::ActualBannerSize(const Resolution& resolution, const BannerSize& size,
                                                 engine::Vector2 canvasSize) {
  // Written as !(x > 0), the density check also rejects NaN. These three values are the divisors
  // below.
  if (resolution.width <= 0 || !(resolution.widthDp > 0) || size.width <= 0) return {0, 0};
  // For a 320x50 banner on a screen 1280 pixels and 640 points wide, this gives 640 pixels. That
  // is half the screen, so a canvas 1000 wide yields a width of 500 and a height of 78, cut from
  // 78.125.
  const int pixels = engine::Mathf::SaturatingToInt(static_cast<double>(size.width) / resolution.widthDp *
                                                    resolution.width);
  // The share of the screen is a fraction: whole-number division would make
  // every banner narrower than the screen zero wide.
  const float width = static_cast<float>(pixels) / static_cast<float>(resolution.width) * canvasSize.x;
  const int height = engine::Mathf::SaturatingToInt(static_cast<double>(width) / size.width * size.height);
  return {width, static_cast<float>(height)};
}

EditorBannerAd* EditorBannerAd::Banner() { return engine::FindObjectOfType<EditorBannerAd>(true); }

engine::Vector2 EditorBannerAd::CanvasSize() {
  EditorBannerAd* banner = Banner();
  if (!banner) return {0, 0};
  // The search includes inactive objects, since the placeholder is normally switched off.
  engine::Canvas* canvas = banner->gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (!canvas) return {0, 0};
  return canvas->rootCanvas()->rectTransform()->rect().size();
}
