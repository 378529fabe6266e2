#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

// Runs in the constructor's initialiser list, so a bad side is logged and construction still goes
// ahead: 0 becomes 1.
int ClampSide(int side, const char* what) {
  if (side >= 1 && side <= Texture2D::kMaxSize) return side;
  Debug::LogError(std::string("RenderTexture: ") + what + " " + std::to_string(side) + " is out of range");
  return std::clamp(side, 1, Texture2D::kMaxSize);
}

}  // namespace

RenderTextureColor::RenderTextureColor(RenderTexture& owner, int width, int height)
    : Texture2D(width, height, TextureFormat::RGBA32), owner_(&owner) {
  SetName(owner.name());
  wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(ClampSide(width, "width")), height_(ClampSide(height, "height")),
      depthBits_(depthBits == 0 || depthBits == 16 ? depthBits : 24) {}

RenderTexture::~RenderTexture() = default;

Texture2D* RenderTexture::colorTexture() {
  if (!color_) color_ = std::make_unique<RenderTextureColor>(*this, width_, height_);
  return color_.get();
}

bool RenderTexture::ReadPixels(Texture2D& destination, const RectInt& source, int destX, int destY) const {
  RectInt from = source;
  from.ClampToBounds(RectInt(0, 0, width_, height_));
  // Clip the far side against the destination as well.
  const int offsetX = from.xMin() - source.xMin();
  // Clipping may move the source corner, and the destination corner must move as far. With source
  // xMin -10 clipped to 0 and destX 5, toX is 15.
  const int offsetY = from.yMin() - source.yMin();
  const int toX = destX + offsetX;
  const int toY = destY + offsetY;
  RectInt to(toX, toY, from.width(), from.height());
  to.ClampToBounds(RectInt(0, 0, destination.width(), destination.height()));
  if (to.width() <= 0 || to.height() <= 0) {
    Debug::LogError("RenderTexture::ReadPixels: nothing of '" + name() + "' falls inside '" + destination.name() + "'",
                    this);
    return false;
  }
  if (!destination.isReadable()) {
    Debug::LogError("RenderTexture::ReadPixels: '" + destination.name() + "' is not readable", this);
    return false;
  }
  // What the destination cuts off on its left or bottom is skipped in the source too: toX -3
  // clipped to 0 starts the read 3 pixels further right.
  const RectInt read(from.xMin() + (to.xMin() - toX), from.yMin() + (to.yMin() - toY), to.width(), to.height());
  std::vector<Color32> pixels(static_cast<std::size_t>(read.width()) * static_cast<std::size_t>(read.height()));
  // Without a current backend the buffer keeps its default colours, which are still written below.
  if (RenderBackend* backend = RenderBackend::Current()) backend->ReadPixels(this, read, pixels);

  const bool raw = destination.format() == TextureFormat::RGBA32;
  std::span<std::uint8_t> bytes = destination.GetRawTextureData();
  for (int y = 0; y < read.height(); ++y) {
    for (int x = 0; x < read.width(); ++x) {
      const Color32 c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(read.width()) +
                               static_cast<std::size_t>(x)];
      const int dx = to.xMin() + x;
      const int dy = to.yMin() + y;
      if (raw) {
        // Rows are packed, four bytes a pixel: in a texture 4 wide, pixel (1, 2) starts at (2 * 4
        // + 1) * 4 = 36.
        const std::size_t at = (static_cast<std::size_t>(dy) * static_cast<std::size_t>(destination.width()) +
                                static_cast<std::size_t>(dx)) * 4;
        bytes[at] = c.r;
        bytes[at + 1] = c.g;
        bytes[at + 2] = c.b;
        bytes[at + 3] = c.a;
      } else {
        destination.SetPixel(dx, dy, c);
      }
    }
  }
  return true;
}

}  // namespace engine
