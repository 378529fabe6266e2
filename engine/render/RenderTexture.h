#pragma once
// RenderTexture: a picture a camera draws into instead of the screen, with
// a depth buffer of 0, 16 or 24 bits. Its pixels live with the renderer;
// ReadPixels copies them back into a Texture2D. Headless nothing is drawn,
// so a read-back gives transparent black, except for a picture an image
// effect has written (cleared to the camera's background, then its pass).
//
// colorTexture() is a Texture2D that stands for the drawn picture wherever a
// texture is shown (materials, property blocks, the UI's raw images): the
// renderer binds the drawn picture in its place. Its own CPU pixels stay
// transparent and are never the picture.

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/RectInt.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture;

// The stand-in texture of a render texture (see above).
class RenderTextureColor final : public Texture2D {
 public:
  RenderTextureColor(RenderTexture& owner, int width, int height);
  RenderTexture& owner() const { return *owner_; }

 private:
  RenderTexture* owner_;
};

class RenderTexture : public Object {
 public:
  // Sides are clamped to [1, Texture2D::kMaxSize] with an error; a depth
  // other than 0, 16 or 24 becomes 24.
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depthBits_; }

  Texture2D* colorTexture();

  // Copies `source` (pixels of this picture, clipped to it) into destination
  // with its bottom-left corner at (destX, destY), clipped to destination.
  // Only the CPU pixels change: Apply the destination to show them. False
  // (and an error) when nothing overlaps or the destination is not readable.
  bool ReadPixels(Texture2D& destination, const RectInt& source, int destX, int destY) const;

  // Bumped whenever something drew into it.
  std::uint64_t drawCount() const { return drawCount_; }
  void MarkDrawn() { ++drawCount_; }

 private:
  int width_;
  int height_;
  int depthBits_;
  std::uint64_t drawCount_ = 0;
  std::unique_ptr<RenderTextureColor> color_;
};

}  // namespace engine
