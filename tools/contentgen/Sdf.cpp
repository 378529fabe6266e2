/*
 * Builds shapes as closures that map a point to a signed distance, so a picture is composed by
 * nesting function calls. Each factory captures its parameters, or the shapes it combines, by
 * value, so the result outlives the arguments. Primitives measure the distance themselves,
 * combinators ask their operands at the same point and merge the answers, and Transform and
 * Translate move the point the opposite way instead of moving the shape.
 */
#include "tools/contentgen/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace contentgen {

float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Length(V2 a) { return std::sqrt(Dot(a, a)); }

Sdf Circle(V2 centre, float radius) {
  return [=](V2 p) { return Length(p - centre) - radius; };
}

Sdf Ellipse(V2 centre, V2 radii) {
  return [=](V2 p) {
    const V2 q = p - centre;
    const float k0 = Length({q.x / radii.x, q.y / radii.y});
    const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    // At the centre k0 and k1 are both zero and the quotient below would be 0 / 0; the nearest
    // edge lies at the smaller radius.
    if (k1 <= 0) return -std::min(radii.x, radii.y);
    // With radii.x = 1 and q = (2, 0), k0 and k1 are both 2, which gives 2 * 1 / 2 = 1.
    return k0 * (k0 - 1.0f) / k1;
  };
}

Sdf Box(V2 centre, V2 half, float round, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return [=](V2 p) {
    const V2 d0 = p - centre;
    const V2 q{c * d0.x + s * d0.y, -s * d0.x + c * d0.y};
    // The core shrinks by round and the return adds it back, so half stays the outer size: 0.8
    // with round 0.02 is a core of 0.78. Keep round within the smaller half size.
    const V2 d{std::abs(q.x) - (half.x - round), std::abs(q.y) - (half.y - round)};
    const float outside = Length({std::max(d.x, 0.0f), std::max(d.y, 0.0f)});
    return outside + std::min(std::max(d.x, d.y), 0.0f) - round;
  };
}

Sdf Capsule(V2 a, V2 b, float radius) {
  return [=](V2 p) {
    const V2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point on the segment, which makes the ends round. a and b must
    // differ, or this divides by zero.
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - radius;
  };
}

Sdf Polygon(std::vector<V2> points, float round) {
  return [pts = std::move(points), round](V2 p) {
    const std::size_t n = pts.size();
    // Reads the first point at once, so the list must not be empty. Distances stay squared until
    // the single root at the end.
    float d = Dot(p - pts[0], p - pts[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const V2 e = pts[j] - pts[i], w = p - pts[i];
      const V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      d = std::min(d, Dot(b, b));
      const bool c0 = p.y >= pts[i].y, c1 = p.y<pts[j].y, c2 = e.x * w.y> e.y * w.x;
      // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means inside.
      // Testing >= at one end and < at the other counts a shared corner once.
      if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
    }
    return sign * std::sqrt(d) - round;
  };
}

Sdf Ring(V2 centre, float radius, float halfWidth) {
  return [=](V2 p) { return std::abs(Length(p - centre) - radius) - halfWidth; };
}

Sdf HalfPlane(V2 point, V2 normal) {
  const float len = Length(normal);
  const V2 n{normal.x / len, normal.y / len};
  return [=](V2 p) { return Dot(p - point, n); };
}

Sdf RegularPolygon(V2 centre, float r, int n, float round, float angle) {
  std::vector<V2> pts;
  for (int i = 0; i < n; ++i) {
    const float a = angle + std::numbers::pi_v<float> / 2 +
                    2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    // The corner sits at r - round because Polygon inflates by round: r = 0.96 with 0.12 puts it
    // at 0.84 and the rounded tip at 0.96 again.
    pts.push_back({centre.x + (r - round) * std::cos(a), centre.y + (r - round) * std::sin(a)});
  }
  return Polygon(std::move(pts), round);
}

Sdf Star(V2 centre, float outer, float inner, int n, float round) {
  std::vector<V2> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const float a =
        std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    const float r = (i % 2 == 0 ? outer : inner) - round;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return Polygon(std::move(pts), round);
}

Sdf Union(std::initializer_list<Sdf> shapes) {
  return [list = std::vector<Sdf>(shapes)](V2 p) {
    float d = 1e9f;
    for (const Sdf& s : list) d = std::min(d, s(p));
    return d;
  };
}

Sdf Intersect(std::initializer_list<Sdf> shapes) {
  return [list = std::vector<Sdf>(shapes)](V2 p) {
    float d = -1e9f;
    for (const Sdf& s : list) d = std::max(d, s(p));
    return d;
  };
}

Sdf Subtract(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](V2 p) { return std::max(a(p), -b(p)); };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
  return [a = std::move(a), b = std::move(b), k](V2 p) {
    const float da = a(p), db = b(p);
    // h is the weight of a: 1 once a is nearer by k, 0 once b is. At equal distances it is 0.5 and
    // the result drops by k / 4. k must not be zero.
    const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
    return db + (da - db) * h - k * h * (1.0f - h);
  };
}

Sdf Offset(Sdf a, float amount) {
  return [a = std::move(a), amount](V2 p) { return a(p) - amount; };
}

Sdf Outline(Sdf a, float halfWidth) {
  return [a = std::move(a), halfWidth](V2 p) { return std::abs(a(p)) - halfWidth; };
}

Sdf Transform(Sdf a, V2 pivot, float angle, float s) {
  const float c = std::cos(angle), sn = std::sin(angle);
  return [a = std::move(a), pivot, c, sn, s](V2 p) {
    const V2 d = (p - pivot) * (1.0f / s);
    // The inverse turn brings p into the shape's own frame.
    const V2 q{c * d.x + sn * d.y, -sn * d.x + c * d.y};
    // The distance was measured in the unscaled frame, so it is scaled back; without this, edges
    // would blur or sharpen with s.
    return a(pivot + q) * s;
  };
}

Sdf Translate(Sdf a, V2 offset) {
  return [a = std::move(a), offset](V2 p) { return a(p - offset); };
}

Sdf Implicit(std::function<float(V2)> f) {
  return [f = std::move(f)](V2 p) {
    constexpr float h = 1e-3f;
    const float v = f(p);
    const float gx = (f({p.x + h, p.y}) - f({p.x - h, p.y})) / (2 * h);
    const float gy = (f({p.x, p.y + h}) - f({p.x, p.y - h})) / (2 * h);
    const float g = std::sqrt(gx * gx + gy * gy);
    // Where the gradient vanishes, the raw value still carries the right sign and avoids a
    // division by almost zero.
    return g > 1e-6f ? v / g : v;
  };
}

}  // namespace contentgen
