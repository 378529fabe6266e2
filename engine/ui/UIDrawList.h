#pragma once
// The user interface's geometry for one frame, ready for a renderer.
//
// CollectDrawLists lays out every active canvas for the current screen size
// and appends its triangles in draw order: canvases by sort order (ties in
// creation order), inside a canvas in hierarchy order (parents before
// children, siblings by index). Vertices are in screen pixels with the origin
// at the bottom left; colours already carry every CanvasGroup alpha. Each
// command draws indexCount indices from firstIndex with one texture (null
// means plain white) and, when clip is set, a scissor rectangle in screen
// pixels. Triangles come in either winding: draw them without face culling,
// blended over what is below, no depth test. The vectors are cleared, not shrunk, so a caller that keeps one list
// reuses its capacity frame after frame.
//
// Text textures are RGBA32, white with the glyph coverage in alpha, so a
// renderer samples every texture the same way (straight alpha) and multiplies
// by the vertex colour.

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

struct UIVertex {
  Vector2 position;  // screen pixels, origin bottom-left
  Vector2 uv;
  Color32 color;
};

struct UIDrawCommand {
  const Texture2D* texture = nullptr;  // null = plain white
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  bool clip = false;
  RectInt clipRect;  // screen pixels, origin bottom-left
};

struct UIDrawList {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UIDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

namespace ui {

// Fills out with every active canvas's geometry for Screen::width() x
// Screen::height(). Safe to call with no engine objects at all (empty list).
void CollectDrawLists(UIDrawList& out);

}  // namespace ui
}  // namespace engine
