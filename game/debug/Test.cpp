/*
 * Trims a texture, giving TrimTexture a factory that makes the result at the size asked for.
 */
#include "game/debug/Test.h"

#include "foundation/texture/TextureUtils.h"

void Test::Trim() {
  // The assignment frees the previous result, so pointers taken from it become invalid.
  trim = TarsinExtra::TextureUtils::TrimTexture(from, [](int width, int height) {
    return std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
  });
}
