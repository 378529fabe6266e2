/*
 * Flattens the meshes of the canvases into one vertex, index and command list. CollectDrawLists
 * updates the canvases, then walks them in draw order and hands each graphic to Append, which
 * moves its mesh to screen space and either extends the last command or starts a new one.
 */
#include "engine/ui/UIDrawList.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Rounds the edges, not the size, so rectangles sharing an edge still share it afterwards: 10.4 to
// 20.6 becomes 10 to 21, width 11.
RectInt ToPixels(const Rect& r) {
  const int xMin = Mathf::RoundToInt(r.xMin());
  const int yMin = Mathf::RoundToInt(r.yMin());
  return {xMin, yMin, Mathf::RoundToInt(r.xMax()) - xMin, Mathf::RoundToInt(r.yMax()) - yMin};
}

Color32 Faded(Color32 c, float alpha) {
  c.a = static_cast<std::uint8_t>(Mathf::RoundToInt(static_cast<float>(c.a) * alpha));
  return c;
}

void Append(UIDrawList& out, const detail::GraphicVisit& visit) {
  if (!visit.drawn || visit.alpha <= 0) return;
  RectInt clip;
  if (visit.clipped) {
    clip = ToPixels(visit.clip);
    if (clip.width() <= 0 || clip.height() <= 0) return;
  }
  Graphic* graphic = visit.graphic;
  const VertexHelper& mesh = graphic->GetMesh();
  if (mesh.indices().empty()) return;

  const Matrix4x4 toScreen = graphic->transform()->localToWorldMatrix();
  const bool snap = graphic->pixelSnap();
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (const UIMeshVertex& v : mesh.vertices()) {
    const Vector3 p = toScreen.MultiplyPoint3x4(v.position);
    Vector2 screen(p.x, p.y);
    // Whole-pixel corners keep text texels aligned with screen pixels.
    if (snap) screen = Vector2(std::nearbyint(screen.x), std::nearbyint(screen.y));
    out.vertices.push_back({screen, v.uv, Faded(v.color, visit.alpha)});
  }
  const auto firstIndex = static_cast<std::uint32_t>(out.indices.size());
  // Mesh indices count from the mesh's own first vertex: with 8 vertices already listed, index 2
  // becomes 10.
  for (std::uint32_t i : mesh.indices()) out.indices.push_back(base + i);
  const auto count = static_cast<std::uint32_t>(mesh.indices().size());

  const Texture2D* texture = graphic->mainTexture();
  // Only the last command may grow. Merging into an earlier one would draw this graphic beneath
  // those in between.
  if (!out.commands.empty()) {
    UIDrawCommand& last = out.commands.back();
    if (last.texture == texture && last.clip == visit.clipped && (!visit.clipped || last.clipRect == clip) &&
        last.firstIndex + last.indexCount == firstIndex) {
      last.indexCount += count;
      return;
    }
  }
  out.commands.push_back({texture, firstIndex, count, visit.clipped, clip});
}

}  // namespace

void CollectDrawLists(UIDrawList& out) {
  // Cleared before the engine check, so the early return leaves an empty list rather than the
  // previous frame's.
  out.Clear();
  if (!Engine::TryGet()) return;
  Canvas::ForceUpdateCanvases();
  for (Canvas* canvas : Canvas::DrawOrder())
    detail::WalkCanvas(canvas, [&out](const detail::GraphicVisit& visit) { Append(out, visit); });
}

}  // namespace engine::ui
