/*
 * Builds the mesh of a sprite or plain texture as a single quad, a nine-part frame or a partly
 * filled shape. The native size drives the preferred size and the aspect fitting. Each shape cuts
 * positions and texture coordinates in step, so the picture lines up with its geometry. The
 * settings that shape the mesh are gathered into a key, which tells the base class when to
 * rebuild.
 */
#include "engine/ui/Image.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Sprite pixels per canvas unit are measured against this many.
constexpr float kReferencePixelsPerUnit = 100.0f;

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees`
// leaves it.
Vector2 OnSquare(float degrees) {
  const float radians = degrees * Mathf::Deg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // Dividing by the larger component pushes the unit vector out to the square's edge: at 45
  // degrees both are about 0.707 and the result is the corner (1, 1). Sine and cosine are never
  // both zero, so m cannot be 0.
  const float m = Mathf::Max(Mathf::Abs(c), Mathf::Abs(s));
  return {c / m, s / m};
}

// Maps -1 to the low edge and 1 to the high edge. The radial fill uses it for the drawing
// rectangle and for the UV rectangle, which keeps the two matched.
Vector2 FromSquare(const Rect& r, Vector2 p) {
  return {r.center().x + p.x * r.width() / 2, r.center().y + p.y * r.height() / 2};
}

}  // namespace

const Texture2D* Image::mainTexture() const {
  // The sprite wins when both a sprite and a texture are set, here as in the UV rectangle and the
  // native size.
  if (const Sprite* s = sprite.get()) return s->texture();
  return texture.get();
}

Rect Image::UvRect() const {
  if (const Sprite* s = sprite.get()) return s->uvRect();
  return Rect(0, 0, 1, 1);
}

Vector2 Image::NativeSize() const {
  if (const Sprite* s = sprite.get()) {
    const float ppu = s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() : kReferencePixelsPerUnit;
    // A sprite 64 pixels wide at 50 pixels per unit becomes 64 * 100 / 50 = 128 canvas units. A
    // density of zero or less falls back to 100, which is one unit per pixel.
    return s->rect().size() * (kReferencePixelsPerUnit / ppu);
  }
  if (const Texture2D* t = texture.get()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
  return {};
}

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  const Vector2 size = NativeSize();
  if (!rect || size.x <= 0 || size.y <= 0) return;
  // With both anchors at one point the rectangle no longer stretches with its parent, so the size
  // delta is its size.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(size);
}

float Image::preferredWidth() const { return NativeSize().x; }
float Image::preferredHeight() const { return NativeSize().y; }

// A setting that OnPopulateMesh reads has to be in this key, or changing it would leave the old
// mesh in place. The rectangle and colour are left out because GetMesh compares them itself.
bool Image::RefreshMeshKey() {
  MeshKey key;
  key.sprite = sprite.get();
  key.texture = mainTexture();
  key.spriteRect = key.sprite ? key.sprite->rect() : Rect();
  key.type = type;
  key.preserveAspect = preserveAspect;
  key.fillCenter = fillCenter;
  key.fillMethod = fillMethod;
  key.fillAmount = fillAmount;
  key.fillClockwise = fillClockwise;
  key.fillOrigin = fillOrigin;
  const bool changed = !(key == key_);
  key_ = key;
  return changed;
}

Rect Image::DrawingRect() const {
  Rect r = rectTransform()->rect();
  const Vector2 native = NativeSize();
  if (!preserveAspect || native.x <= 0 || native.y <= 0 || r.width() <= 0 || r.height() <= 0) return r;
  const Vector2 pivot = rectTransform()->pivot();
  const float spriteRatio = native.x / native.y;
  const float rectRatio = r.width() / r.height();
  // The wider shape keeps the full width and loses height. A 200 by 100 picture in a 100 by 100
  // rectangle becomes 50 high, and a pivot of 0.5 moves it up by 25.
  if (spriteRatio > rectRatio) {
    const float height = r.width() / spriteRatio;
    // The offset needs the old height, so the position is set before the height.
    r.SetY(r.y() + (r.height() - height) * pivot.y);
    r.SetHeight(height);
  } else {
    const float width = r.height() * spriteRatio;
    r.SetX(r.x() + (r.width() - width) * pivot.x);
    r.SetWidth(width);
  }
  return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  switch (type) {
    case Type::Simple:
      AddSimple(vh, DrawingRect());
      return;
    case Type::Sliced:
      AddSliced(vh, rectTransform()->rect());
      return;
    case Type::Filled:
      AddFilled(vh, DrawingRect());
      return;
  }
}

void Image::AddSimple(VertexHelper& vh, const Rect& rect) const { vh.AddQuad(rect, UvRect(), Color32(color)); }

void Image::AddSliced(VertexHelper& vh, const Rect& rect) const {
  const Sprite* s = sprite.get();
  const Vector4 border = s ? s->border() : Vector4();
  const Texture2D* tex = s ? s->texture() : nullptr;
  // Without a sprite, its texture or any positive border there is nothing to slice, and the image
  // is drawn as one quad.
  if (!s || !tex || (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)) {
    AddSimple(vh, rect);
    return;
  }
  const float ppu = s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() : kReferencePixelsPerUnit;
  const float toUnits = kReferencePixelsPerUnit / ppu;
  float left = border.x * toUnits, bottom = border.y * toUnits, right = border.z * toUnits, top = border.w * toUnits;
  // Borders wider than the rectangle shrink together so the corners meet.
  if (left + right > rect.width() && left + right > 0) {
    // Borders of 60 and 60 in a width of 90 are scaled by 0.75 to 45 each, which leaves the middle
    // column with no width.
    const float f = rect.width() / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > rect.height() && bottom + top > 0) {
    const float f = rect.height() / (bottom + top);
    bottom *= f;
    top *= f;
  }
  const Rect uv = s->uvRect();
  const float texW = static_cast<float>(tex->width());
  const float texH = static_cast<float>(tex->height());
  const std::array<float, 4> xs{rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
  const std::array<float, 4> ys{rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
  // The texture cuts use the border in unscaled pixels, so when the drawn borders shrink the
  // corner art is squeezed and not cropped.
  const std::array<float, 4> us{uv.xMin(), uv.xMin() + border.x / texW, uv.xMax() - border.z / texW, uv.xMax()};
  const std::array<float, 4> vs{uv.yMin(), uv.yMin() + border.y / texH, uv.yMax() - border.w / texH, uv.yMax()};
  const Color32 c(color);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const auto i = static_cast<std::size_t>(col);
      const auto j = static_cast<std::size_t>(row);
      vh.AddQuad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), c);
    }
  }
}

void Image::AddFilled(VertexHelper& vh, const Rect& rect) const {
  // The clamp keeps the fill inside the rectangle for amounts outside 0 to 1; at 0 the mesh stays
  // empty.
  const float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    AddRadial360(vh, rect, amount);
    return;
  }
  Rect pos = rect;
  Rect uv = UvRect();
  if (fillMethod == FillMethod::Horizontal) {
    // Position and UV lose the same fraction, so the picture is uncovered rather than squeezed.
    // Filling from the right moves the left edge and keeps the right one fixed.
    const bool fromRight = fillOrigin == static_cast<int>(OriginHorizontal::Right);
    const float width = rect.width() * amount;
    const float uvWidth = uv.width() * amount;
    if (fromRight) {
      pos.SetXMin(rect.xMax() - width);
      uv.SetXMin(uv.xMax() - uvWidth);
    } else {
      pos.SetWidth(width);
      uv.SetWidth(uvWidth);
    }
  } else {
    const bool fromTop = fillOrigin == static_cast<int>(OriginVertical::Top);
    const float height = rect.height() * amount;
    const float uvHeight = uv.height() * amount;
    if (fromTop) {
      pos.SetYMin(rect.yMax() - height);
      uv.SetYMin(uv.yMax() - uvHeight);
    } else {
      pos.SetHeight(height);
      uv.SetHeight(uvHeight);
    }
  }
  vh.AddQuad(pos, uv, Color32(color));
}

void Image::AddRadial360(VertexHelper& vh, const Rect& rect, float amount) const {
  // A fan around the centre: the start point on the origin edge, every
  // corner the sweep passes, and the end point.
  static constexpr float kStartDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // Bottom, Right, Top, Left
  // The origin is a plain int, so it is clamped before it indexes the table of four.
  const int origin = Mathf::Clamp(fillOrigin, 0, 3);
  const float start = kStartDegrees[origin];
  // Angles grow counterclockwise with y pointing up, so a clockwise sweep subtracts.
  const float direction = fillClockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360.0f;
  const Rect uv = UvRect();
  const Color32 c(color);

  auto add = [&](Vector2 onSquare) {
    const Vector2 p = FromSquare(rect, onSquare);
    vh.AddVert({p.x, p.y, 0}, c, FromSquare(uv, onSquare));
  };
  // The mesh may already hold vertices, so the triangle indices count from this one.
  const int centre = vh.currentVertCount();
  add({0, 0});
  add(OnSquare(start));
  // From an edge's middle the corners lie 45, 135, 225 and 315 degrees on.
  for (float corner = 45.0f; corner < sweep; corner += 90.0f) add(OnSquare(start + direction * corner));
  add(OnSquare(start + direction * sweep));
  const int end = vh.currentVertCount();
  // Each neighbouring pair of rim points forms a triangle with the centre: the half turn has 4 rim
  // points and 3 triangles. In a full turn the end point coincides with the start, which closes
  // the shape.
  for (int i = centre + 1; i + 1 < end; ++i) vh.AddTriangle(centre, i, i + 1);
}

}  // namespace engine
