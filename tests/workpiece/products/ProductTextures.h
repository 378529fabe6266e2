/*
 * Builds white pictures in memory whose alpha alone carries the shape, and hands them to the
 * caller as sole owner; the solid form is the alpha form with 1 everywhere.
 */
#pragma once
// Small readable RGBA textures for product and decal tests.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace producttest {

// White, with alpha from alpha(x, y).
inline std::unique_ptr<engine::Texture2D> AlphaTexture(int width, int height,
                                                       const std::function<float(int, int)>& alpha,
                                                       const std::string& name = "mask") {
  auto texture = std::make_unique<engine::Texture2D>(width, height);
  texture->SetName(name);
  // The function is asked once per pixel, from row y = 0, the bottom one, upwards.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, engine::Color(1, 1, 1, alpha(x, y)));
  texture->Apply();
  return texture;
}

inline std::unique_ptr<engine::Texture2D> SolidTexture(int width, int height, const std::string& name = "mask") {
  return AlphaTexture(
      width, height, [](int, int) { return 1.0f; }, name);
}

}  // namespace producttest
