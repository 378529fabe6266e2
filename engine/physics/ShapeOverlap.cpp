#include "engine/physics/ShapeOverlap.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// A box flattened to a plane, a line or a point (a sprite's collider of
// depth 0) gets a sliver of thickness along its missing axes: its face
// normals then exist and the axis test stays exact for it.
std::array<Vector3, 3> Thickened(std::array<Vector3, 3> axes) {
  float longest = 0;
  for (const Vector3& a : axes) longest = Mathf::Max(longest, a.Magnitude());
  const float thin = (longest > 0 ? longest : 1.0f) * 1e-5f;
  const float collapsed = thin * thin * 1e-4f;
  auto unit = [](const Vector3& v) { return v / v.Magnitude(); };
  for (int pass = 0; pass < 3; ++pass) {
    int zero = -1;
    int kept[2] = {-1, -1};
    int keptCount = 0;
    for (int i = 0; i < 3; ++i) {
      if (axes[static_cast<std::size_t>(i)].SqrMagnitude() <= collapsed) {
        if (zero < 0) zero = i;
      } else if (keptCount < 2) {
        kept[keptCount++] = i;
      }
    }
    if (zero < 0) return axes;
    Vector3 fill;
    if (keptCount == 2) {
      fill = Vector3::Cross(axes[static_cast<std::size_t>(kept[0])], axes[static_cast<std::size_t>(kept[1])]);
      // Two parallel edges span no plane: treat the box as a line.
      if (fill.SqrMagnitude() <= collapsed * collapsed) keptCount = 1;
    }
    if (keptCount == 1) {
      const Vector3 along = axes[static_cast<std::size_t>(kept[0])];
      const Vector3 other = Mathf::Abs(along.x) <= Mathf::Abs(along.y) && Mathf::Abs(along.x) <= Mathf::Abs(along.z)
                                ? Vector3::right
                                : (Mathf::Abs(along.y) <= Mathf::Abs(along.z) ? Vector3::up : Vector3::forward);
      fill = Vector3::Cross(along, other);
    }
    if (keptCount == 0) fill = zero == 0 ? Vector3::right : zero == 1 ? Vector3::up : Vector3::forward;
    axes[static_cast<std::size_t>(zero)] = unit(fill) * thin;
  }
  return axes;
}

struct Interval {
  float lo = std::numeric_limits<float>::infinity();
  float hi = -std::numeric_limits<float>::infinity();
};

template <class V, std::size_t N>
Interval Project(const std::array<V, N>& points, const V& axis) {
  Interval out;
  for (const V& p : points) {
    const float d = V::Dot(p, axis);
    out.lo = Mathf::Min(out.lo, d);
    out.hi = Mathf::Max(out.hi, d);
  }
  return out;
}

// Keeps the axis of least penetration; false once an axis separates.
template <class V, std::size_t NA, std::size_t NB>
class AxisSearch {
 public:
  // Axes shorter than minLength stand for no direction (parallel edges).
  AxisSearch(const std::array<V, NA>& a, const std::array<V, NB>& b, const V& centreA, const V& centreB,
             float minLength)
      : a_(a), b_(b), centreA_(centreA), centreB_(centreB), minLength_(minLength) {}

  // `preferred` axes (faces) win ties against the others (edge crossings),
  // whose depth they match only by rounding where faces meet.
  bool Test(V axis, bool preferred) {
    const float length = axis.Magnitude();
    if (!(length > minLength_)) return true;
    axis = axis / length;
    const Interval ia = Project(a_, axis);
    const Interval ib = Project(b_, axis);
    if (ia.hi < ib.lo || ib.hi < ia.lo) return false;
    const float depth = Mathf::Min(ia.hi - ib.lo, ib.hi - ia.lo);
    const float margin = preferred ? 0.0f : Mathf::Abs(depth) * 1e-4f + 1e-7f;
    if (depth + margin < best_) {
      best_ = depth;
      normal_ = V::Dot(centreA_ - centreB_, axis) >= 0 ? axis : -axis;
    }
    return true;
  }

  const V& normal() const { return normal_; }

 private:
  const std::array<V, NA>& a_;
  const std::array<V, NB>& b_;
  V centreA_, centreB_;
  float minLength_;
  float best_ = std::numeric_limits<float>::infinity();
  V normal_;
};

template <std::size_t N>
Vector2 Centre(const std::array<Vector2, N>& points) {
  Vector2 sum = Vector2::zero;
  for (const Vector2& p : points) sum += p;
  return sum / static_cast<float>(N);
}

}  // namespace

WorldBox WorldBox::FromBounds(const Bounds& bounds) {
  const Vector3 e = bounds.extents;
  return {bounds.center, {Vector3(e.x, 0, 0), Vector3(0, e.y, 0), Vector3(0, 0, e.z)}};
}

std::array<Vector3, 8> WorldBox::Corners() const {
  std::array<Vector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
    corners[static_cast<std::size_t>(i)] = center + halfAxes[0] * sx + halfAxes[1] * sy + halfAxes[2] * sz;
  }
  return corners;
}

bool BoxesOverlap(const WorldBox& a, const WorldBox& b, Vector3& normal) {
  const WorldBox solidA{a.center, Thickened(a.halfAxes)};
  const WorldBox solidB{b.center, Thickened(b.halfAxes)};
  const std::array<Vector3, 8> cornersA = solidA.Corners();
  const std::array<Vector3, 8> cornersB = solidB.Corners();
  // Crossings of unit edges: their length is the sine between the edges,
  // so the cut-off for parallel edges does not depend on the boxes' sizes.
  auto units = [](const WorldBox& box) {
    std::array<Vector3, 3> u;
    for (std::size_t i = 0; i < 3; ++i) u[i] = box.halfAxes[i] / box.halfAxes[i].Magnitude();
    return u;
  };
  const std::array<Vector3, 3> edgesA = units(solidA);
  const std::array<Vector3, 3> edgesB = units(solidB);
  AxisSearch<Vector3, 8, 8> search(cornersA, cornersB, a.center, b.center, 1e-6f);
  for (const auto* e : {&edgesA, &edgesB})
    for (std::size_t i = 0; i < 3; ++i)
      if (!search.Test(Vector3::Cross((*e)[(i + 1) % 3], (*e)[(i + 2) % 3]), true)) return false;
  for (const Vector3& ea : edgesA)
    for (const Vector3& eb : edgesB)
      if (!search.Test(Vector3::Cross(ea, eb), false)) return false;
  normal = search.normal();
  return true;
}

bool QuadsOverlap(const WorldQuad& a, const WorldQuad& b, Vector2& normal) {
  AxisSearch<Vector2, 4, 4> search(a.corners, b.corners, Centre(a.corners), Centre(b.corners), 1e-12f);
  for (const WorldQuad* quad : {&a, &b}) {
    for (std::size_t i = 0; i < 4; ++i) {
      const Vector2 edge = quad->corners[(i + 1) % 4] - quad->corners[i];
      // The edge itself as well as its normal: a box collapsed to a line
      // still separates along its length.
      if (!search.Test(Vector2::Perpendicular(edge), true) || !search.Test(edge, false)) return false;
    }
  }
  normal = search.normal();
  return true;
}

}  // namespace engine
