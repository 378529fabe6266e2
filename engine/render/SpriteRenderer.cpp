/*
 * Turns a sprite into a four-vertex mesh. PrepareMesh compares the sprite's values, the tint and
 * the flips with those of the last build and refills the quad only when something differs.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>

namespace engine {
namespace {

// Two triangles sharing the 0-2 diagonal; the corners run bottom-left, top-left, top-right,
// bottom-right, and the arrays in PrepareMesh must keep that order.
constexpr std::array<int, 6> kQuadTriangles = {0, 1, 2, 0, 2, 3};

}  // namespace

SpriteRenderer::SpriteRenderer() : quad_("Sprite quad") { quad_.MarkDynamic(); }
SpriteRenderer::~SpriteRenderer() = default;

Bounds SpriteRenderer::localBounds() const {
  const Sprite* s = sprite_.get();
  return s ? s->bounds() : Bounds();
}

const Mesh* SpriteRenderer::PrepareMesh(const Camera&) {
  const Sprite* s = sprite_.get();
  if (!s || !s->texture()) return nullptr;
  // Set before the early return, so the property is refreshed even when the quad is reused.
  intrinsic_.SetTexture("_MainTex", s->texture());
  const Built wanted{s, s->rect(), s->normalizedPivot(), s->pixelsPerUnit(), color_, flipX_, flipY_};
  // The vertex count makes sure a quad that was never filled is not handed out.
  if (wanted == built_ && quad_.vertexCount() == 4) return &quad_;
  built_ = wanted;
  const Bounds b = s->bounds();
  const Vector3 lo = b.min();
  const Vector3 hi = b.max();
  const Rect uv = s->uvRect();
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  // Swapping texture coordinates mirrors the picture inside the same quad, so the bounds and the
  // winding stay as they were.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  // Clockwise seen from -z, where a camera looking along +z stands.
  const std::array<Vector3, 4> positions = {Vector3(lo.x, lo.y, 0), Vector3(lo.x, hi.y, 0), Vector3(hi.x, hi.y, 0),
                                            Vector3(hi.x, lo.y, 0)};
  const std::array<Vector2, 4> uvs = {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
  const std::array<Vector3, 4> normals = {Vector3::back, Vector3::back, Vector3::back, Vector3::back};
  const std::array<Color, 4> colors = {color_, color_, color_, color_};
  // The triangles are the same for each sprite, so they are set only when the quad is first
  // filled.
  if (quad_.vertexCount() != 4) {
    quad_.Clear();
    quad_.SetVertices(positions);
    quad_.SetTriangles(kQuadTriangles, 0);
  } else {
    quad_.SetVertices(positions);
  }
  quad_.SetNormals(normals);
  quad_.SetUVs(0, uvs);
  quad_.SetColors(colors);
  quad_.SetBounds(b);
  return &quad_;
}

const Material* SpriteRenderer::defaultMaterial() const {
  // Created on first use and kept for the renderer's lifetime.
  if (!default_) default_ = std::make_unique<Material>("Sprites/Default");
  return default_.get();
}

}  // namespace engine
