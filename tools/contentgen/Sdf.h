#pragma once
// Signed distance functions in the plane: negative inside, positive outside,
// in the units of the picture's square [-1, 1] x [-1, 1] (y up). Shapes are
// built from exact primitives with min / max, which keeps the distance exact
// outside unions and close enough at seams to anti-alias edges by it.

#include <functional>
#include <initializer_list>
#include <vector>

namespace contentgen {

struct V2 {
  float x = 0;
  float y = 0;
};

inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(V2 a, V2 b);
float Length(V2 a);

using Sdf = std::function<float(V2)>;

Sdf Circle(V2 centre, float radius);
// An approximation that is exact on the axes and good elsewhere for
// moderate aspect ratios.
Sdf Ellipse(V2 centre, V2 radii);
// A box of half-size `half`, corners rounded by `round`, turned by `angle` radians.
Sdf Box(V2 centre, V2 half, float round = 0, float angle = 0);
Sdf Capsule(V2 a, V2 b, float radius);
// A simple polygon (either winding), exact; `round` inflates it.
Sdf Polygon(std::vector<V2> points, float round = 0);
// A ring of radius `radius` and half thickness `halfWidth`.
Sdf Ring(V2 centre, float radius, float halfWidth);
// The half plane where dot(p - point, normal) <= 0.
Sdf HalfPlane(V2 point, V2 normal);
// A regular n-gon with circumradius r, one corner straight up, rounded.
Sdf RegularPolygon(V2 centre, float r, int n, float round = 0, float angle = 0);
// A star of n points between inner and outer radius, one point up.
Sdf Star(V2 centre, float outer, float inner, int n, float round = 0);

Sdf Union(std::initializer_list<Sdf> shapes);
Sdf Intersect(std::initializer_list<Sdf> shapes);
Sdf Subtract(Sdf a, Sdf b);
// A rounded union blending within k.
Sdf SmoothUnion(Sdf a, Sdf b, float k);
// Grows the shape by amount (negative shrinks it).
Sdf Offset(Sdf a, float amount);
// The band within halfWidth of the outline.
Sdf Outline(Sdf a, float halfWidth);
// The shape turned by angle radians about pivot, then scaled by s about it.
Sdf Transform(Sdf a, V2 pivot, float angle, float s = 1);
// The shape moved by offset.
Sdf Translate(Sdf a, V2 offset);
// An implicit shape f(p) <= 0; the distance is f / |grad f| by central differences.
Sdf Implicit(std::function<float(V2)> f);

}  // namespace contentgen
