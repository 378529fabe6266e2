/*
 * Draws small shop icons by layering flat shapes on a 128 by 128 canvas. MakeToolIcon paints the
 * badge, lets the model's painter add its shapes, then puts the pixels into a named texture. Every
 * shape goes through Fill, which asks a signed distance function how far each pixel centre lies
 * from the edge and blends the colour by coverage. Later shapes cover earlier ones, so the order
 * of calls inside a painter decides what lies in front.
 */
#include "workpiece/tools/ToolIcons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "workpiece/tools/ToolModels.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr Color kBadge(0.99f, 0.95f, 0.86f);
constexpr Color kBadgeRim(0.93f, 0.84f, 0.68f);
constexpr Color kSteel(0.78f, 0.8f, 0.84f);
constexpr Color kDarkSteel(0.36f, 0.38f, 0.42f);
constexpr Color kRubber(0.2f, 0.18f, 0.18f);
// The paint in all three painting icons: spray can and mist, brush tips and roller sleeve.
constexpr Color kPaint(0.9f, 0.22f, 0.25f);
constexpr Color kWhite(0.97f, 0.96f, 0.93f);

// Projects p on the segment and clamps to its ends, which gives a stroke its round caps. When a
// equals b the length is zero; t is then 0 and the result is the distance to that point.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = Vector2::Dot(ab, ab);
  const float t = len2 > 0 ? engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
  return (p - (a + ab * t)).Magnitude();
}

Vector2 Rotate(Vector2 v, float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Colours are stored without alpha multiplied in, so the mix is divided by the resulting alpha.
// Half coverage of an opaque colour over a clear pixel gives alpha 0.5 and the full colour, (s *
// 0.5 + 0) / 0.5, so edges get no dark fringe.
Color Over(Color dst, Color src, float coverage) {
  const float a = src.a * coverage;
  const float outA = a + dst.a * (1 - a);
  if (outA <= 0) return Color::clear;
  const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

// The badge every icon stands on.
void Badge(ToolIconCanvas& canvas) {
  canvas.Circle({0.5f, 0.5f}, 0.48f, kBadgeRim);
  canvas.Circle({0.5f, 0.5f}, 0.44f, kBadge);
}

}  // namespace

ToolIconCanvas::ToolIconCanvas() : pixels_(static_cast<std::size_t>(Size * Size), Color::clear) {}

void ToolIconCanvas::Fill(const std::function<float(Vector2)>& distance, Color color) {
  const float pixel = 1.0f / static_cast<float>(Size);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const Vector2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
      // A one-pixel ramp across the edge.
      const float coverage = engine::Mathf::Clamp01(0.5f - distance(p) / pixel);
      // Exactly on the edge coverage is 0.5; half a pixel inside it reaches 1, half a pixel
      // outside 0.
      if (coverage <= 0) continue;
      Color& dst = pixels_[static_cast<std::size_t>(y * Size + x)];
      dst = Over(dst, color, coverage);
    }
  }
}

void ToolIconCanvas::Circle(Vector2 centre, float radius, Color color) {
  Fill([=](Vector2 p) { return (p - centre).Magnitude() - radius; }, color);
}

void ToolIconCanvas::Capsule(Vector2 a, Vector2 b, float radius, Color color) {
  Fill([=](Vector2 p) { return SegmentDistance(p, a, b) - radius; }, color);
}

void ToolIconCanvas::Box(Vector2 centre, Vector2 halfSize, float degrees, Color color, float round) {
  // The inner box is smaller by the rounding on each side, and the distance to it is reduced by
  // the same amount below, so the outer size stays as given. A half size below round is clamped to
  // 0, and the box then grows to round on that axis.
  const Vector2 inner(std::max(0.0f, halfSize.x - round), std::max(0.0f, halfSize.y - round));
  Fill(
      [=](Vector2 p) {
        // Turning the point back by the angle lets the box be tested as if upright.
        const Vector2 q = Rotate(p - centre, -degrees);
        const Vector2 d(std::abs(q.x) - inner.x, std::abs(q.y) - inner.y);
        const Vector2 outside(std::max(d.x, 0.0f), std::max(d.y, 0.0f));
        // Outside, the first term is the distance to the nearest side or corner and the second is
        // 0; inside it is the reverse. At the centre of a {0.05, 0.092} box with round 0.01 this
        // gives 0 - 0.04 - 0.01 = -0.05.
        return outside.Magnitude() + std::min(std::max(d.x, d.y), 0.0f) - round;
      },
      color);
}

void ToolIconCanvas::Polygon(std::span<const Vector2> points, Color color) {
  if (points.size() < 3) return;
  const std::vector<Vector2> poly(points.begin(), points.end());
  Fill(
      [poly](Vector2 p) {
        float nearest = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
          nearest = std::min(nearest, SegmentDistance(p, poly[j], poly[i]));
          // Counts the edges crossed by a ray going right from p; an odd count means inside. The
          // first test also drops level edges, so the division never has a zero divisor.
          if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
              p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
        }
        return inside ? -nearest : nearest;
      },
      color);
}

std::unique_ptr<engine::Texture2D> ToolIconCanvas::ToTexture(const std::string& name) const {
  auto texture = std::make_unique<engine::Texture2D>(Size, Size);
  texture->SetName(name);
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  texture->SetPixels(pixels_);
  texture->Apply(false);
  return texture;
}

std::unique_ptr<engine::Texture2D> MakeToolIcon(const ShippedModelTool& model) {
  ToolIconCanvas canvas;
  Badge(canvas);
  // Without a painter the icon is the bare badge.
  if (model.paintIcon) model.paintIcon(canvas);
  return canvas.ToTexture(std::string(model.name) + " Icon");
}

void PaintIconCarvePen(ToolIconCanvas& c) {
  const Color body(0.98f, 0.55f, 0.16f);
  c.Capsule({0.66f, 0.82f}, {0.8f, 0.9f}, 0.02f, kRubber);  // cable
  c.Capsule({0.42f, 0.44f}, {0.66f, 0.8f}, 0.085f, body);
  // 56.3 degrees is the slope of the body, atan(0.36 / 0.24). The half width of 0.092 exceeds the
  // body's radius of 0.085, so the band stands out on both sides.
  c.Box({0.53f, 0.615f}, {0.05f, 0.092f}, 56.3f, kRubber, 0.01f);  // grip band
  c.Capsule({0.36f, 0.35f}, {0.42f, 0.44f}, 0.04f, kSteel);    // collet
  c.Capsule({0.3f, 0.26f}, {0.36f, 0.35f}, 0.016f, kSteel);    // shank
  c.Circle({0.28f, 0.22f}, 0.07f, Color(0.93f, 0.74f, 0.3f));  // burr
  c.Capsule({0.23f, 0.2f}, {0.33f, 0.24f}, 0.012f, kDarkSteel);
}

void PaintIconCarveGrinder(ToolIconCanvas& c) {
  const Color body(0.1f, 0.62f, 0.62f);
  c.Box({0.33f, 0.27f}, {0.22f, 0.025f}, 0, Color(0.3f, 0.28f, 0.27f), 0.01f);  // disc
  c.Box({0.24f, 0.27f}, {0.06f, 0.012f}, 0, Color(0.98f, 0.85f, 0.2f));
  c.Box({0.33f, 0.4f}, {0.09f, 0.08f}, 0, kDarkSteel, 0.015f);                  // gear head
  c.Box({0.3f, 0.33f}, {0.2f, 0.012f}, 0, kDarkSteel);                         // guard
  c.Capsule({0.42f, 0.44f}, {0.7f, 0.44f}, 0.075f, body);                      // motor
  c.Capsule({0.72f, 0.44f}, {0.84f, 0.44f}, 0.06f, kRubber);                   // grip
  c.Capsule({0.33f, 0.48f}, {0.33f, 0.64f}, 0.03f, kRubber);                   // side handle
}

void PaintIconCarveStraight(ToolIconCanvas& c) {
  const Color body(0.55f, 0.32f, 0.78f);
  const std::array cone = {Vector2{0.32f, 0.16f}, Vector2{0.27f, 0.3f}, Vector2{0.4f, 0.3f}};
  c.Polygon(cone, Color(0.82f, 0.25f, 0.22f));
  c.Capsule({0.34f, 0.3f}, {0.37f, 0.38f}, 0.018f, kSteel);
  // The boxes from here on share -20 degrees, which leans their tops to the right and keeps them
  // parallel.
  c.Box({0.4f, 0.42f}, {0.05f, 0.04f}, -20, kDarkSteel, 0.01f);  // collet nut
  c.Box({0.5f, 0.6f}, {0.085f, 0.2f}, -20, body, 0.03f);
  c.Box({0.6f, 0.58f}, {0.02f, 0.13f}, -20, kRubber, 0.01f);  // lever
  c.Box({0.6f, 0.82f}, {0.06f, 0.04f}, -20, kRubber, 0.015f);  // exhaust
}

void PaintIconCutDrill(ToolIconCanvas& c) {
  const Color body(0.86f, 0.2f, 0.17f);
  c.Box({0.36f, 0.3f}, {0.018f, 0.13f}, 0, kSteel);              // bit
  c.Box({0.36f, 0.46f}, {0.045f, 0.05f}, 0, kDarkSteel, 0.01f);  // chuck
  c.Capsule({0.4f, 0.58f}, {0.7f, 0.58f}, 0.09f, body);          // motor
  c.Box({0.66f, 0.42f}, {0.05f, 0.14f}, -12, kRubber, 0.02f);    // grip
  c.Box({0.68f, 0.24f}, {0.12f, 0.05f}, 0, kRubber, 0.02f);      // battery
  c.Box({0.59f, 0.47f}, {0.02f, 0.03f}, 0, Color(0.98f, 0.8f, 0.2f));
}

void PaintIconCutJigsaw(ToolIconCanvas& c) {
  const Color body(0.98f, 0.76f, 0.14f);
  c.Box({0.33f, 0.24f}, {0.015f, 0.1f}, 0, kSteel);               // blade
  c.Box({0.5f, 0.35f}, {0.26f, 0.02f}, 0, kDarkSteel);            // shoe
  c.Box({0.5f, 0.47f}, {0.22f, 0.1f}, 0, body, 0.03f);             // body
  // With the two posts below, this bar leaves a gap from x 0.4 to 0.64 where the badge shows
  // through as the handle's opening.
  c.Box({0.52f, 0.7f}, {0.18f, 0.035f}, 0, kRubber, 0.03f);        // loop handle
  c.Box({0.37f, 0.62f}, {0.03f, 0.07f}, 0, kRubber);
  c.Box({0.67f, 0.62f}, {0.03f, 0.07f}, 0, kRubber);
}

void PaintIconCutRouter(ToolIconCanvas& c) {
  const Color body(0.2f, 0.45f, 0.86f);
  const Color knob(0.98f, 0.55f, 0.16f);
  c.Box({0.5f, 0.22f}, {0.02f, 0.07f}, 0, kSteel);                 // bit
  c.Box({0.5f, 0.3f}, {0.27f, 0.02f}, 0, Color(0.75f, 0.85f, 0.9f));  // base
  c.Box({0.3f, 0.4f}, {0.012f, 0.1f}, 0, kDarkSteel);              // posts
  c.Box({0.7f, 0.4f}, {0.012f, 0.1f}, 0, kDarkSteel);
  c.Box({0.5f, 0.52f}, {0.14f, 0.17f}, 0, body, 0.03f);            // motor
  c.Box({0.5f, 0.72f}, {0.1f, 0.03f}, 0, knob, 0.02f);             // cap
  c.Circle({0.24f, 0.5f}, 0.06f, knob);
  c.Circle({0.76f, 0.5f}, 0.06f, knob);
}

void PaintIconPaintSpray(ToolIconCanvas& c) {
  for (int i = 0; i < 5; ++i)  // the mist
    c.Circle({0.2f + 0.035f * static_cast<float>(i), 0.2f + 0.02f * static_cast<float>(i % 2)}, 0.018f,
             Color(kPaint.r, kPaint.g, kPaint.b, 0.6f));
  c.Box({0.36f, 0.34f}, {0.025f, 0.03f}, -40, Color(0.45f, 0.46f, 0.48f));  // nozzle
  c.Box({0.42f, 0.41f}, {0.06f, 0.06f}, -40, kWhite, 0.02f);                // cap
  c.Box({0.58f, 0.6f}, {0.11f, 0.2f}, -40, kPaint, 0.04f);                  // can
  c.Box({0.53f, 0.55f}, {0.112f, 0.03f}, -40, kWhite);                      // label band
}

void PaintIconPaintBrush(ToolIconCanvas& c) {
  c.Box({0.34f, 0.26f}, {0.11f, 0.05f}, -30, kPaint, 0.02f);                  // tips
  // Overlaps the tips by about 0.02 and hides their upper end; the 0.08 left below is the painted
  // part.
  c.Box({0.38f, 0.33f}, {0.11f, 0.05f}, -30, Color(0.93f, 0.86f, 0.7f));      // bristles
  c.Box({0.43f, 0.41f}, {0.115f, 0.04f}, -30, kSteel, 0.01f);                 // ferrule
  c.Capsule({0.48f, 0.49f}, {0.7f, 0.86f}, 0.035f, Color(0.86f, 0.65f, 0.4f));  // handle
  c.Capsule({0.68f, 0.83f}, {0.72f, 0.89f}, 0.04f, Color(0.2f, 0.55f, 0.32f));
}

void PaintIconPaintRoller(ToolIconCanvas& c) {
  c.Box({0.36f, 0.28f}, {0.2f, 0.08f}, 0, kPaint, 0.05f);  // sleeve
  c.Capsule({0.58f, 0.28f}, {0.62f, 0.28f}, 0.012f, kSteel);
  // This piece and the next start where the one before ended, so the round caps form the bends.
  c.Capsule({0.62f, 0.28f}, {0.62f, 0.5f}, 0.012f, kSteel);
  c.Capsule({0.62f, 0.5f}, {0.5f, 0.6f}, 0.012f, kSteel);
  c.Capsule({0.5f, 0.6f}, {0.66f, 0.86f}, 0.04f, Color(0.98f, 0.6f, 0.2f));  // handle
}
