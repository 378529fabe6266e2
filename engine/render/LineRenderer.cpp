/*
 * Turns a list of points into a ribbon of quads that faces the viewer or lies in a fixed plane.
 * PrepareMesh rebuilds only when the line is dirty or its facing input has changed; BuildMesh then
 * takes cross-sections from BuildStations and sets a vertex on either side of each. The stations,
 * sort keys and vertex lists are scratch members that const methods overwrite, so two builds of
 * one renderer must not overlap.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The side is perpendicular to both the line and the facing. Looking straight along the line makes
// that cross product zero, so up is tried next, then forward, which still works for a line running
// along up. Only a zero tangent ends with a zero side.
Vector3 SideVector(Vector3 tangent, Vector3 facing) {
  Vector3 side = Vector3::Cross(tangent, facing).Normalized();
  if (side == Vector3::zero) side = Vector3::Cross(tangent, Vector3::up).Normalized();
  if (side == Vector3::zero) side = Vector3::Cross(tangent, Vector3::forward).Normalized();
  return side;
}

// Comparing bits makes the smallest move count as a change, while a NaN still equals itself and
// does not force a rebuild on every call.
bool SameBits(Vector3 a, Vector3 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

LineRenderer::LineRenderer() : mesh_("Line") { mesh_.MarkDynamic(); }
LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(Mathf::Max(count, 0)));
  Changed();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("LineRenderer::SetPosition: index " + std::to_string(index) + " outside " +
                        std::to_string(positionCount()) + " points",
                    this);
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
  Changed();
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero;
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  positions_.assign(positions.begin(), positions.end());
  Changed();
}

float LineRenderer::startWidth() const { return widthCurve_.Evaluate(0.0f) * widthMultiplier_; }
float LineRenderer::endWidth() const { return widthCurve_.Evaluate(1.0f) * widthMultiplier_; }

// The multiplier goes back to 1 so that the curve holds the widths themselves. Keys between the
// two ends are lost.
void LineRenderer::SetEnds(float start, float end) {
  widthMultiplier_ = 1.0f;
  widthCurve_ = AnimationCurve::Linear(0.0f, start, 1.0f, end);
  Changed();
}

// endWidth() is evaluated before SetEnds resets the multiplier, so the other end keeps its real
// width: with multiplier 2 and a curve from 1 to 3, setting the start to 4 gives 4 to 6.
void LineRenderer::SetStartWidth(float width) { SetEnds(width, endWidth()); }
void LineRenderer::SetEndWidth(float width) { SetEnds(startWidth(), width); }

void LineRenderer::SetStartColor(Color color) {
  // The far end is read before SetKeys replaces the gradient; keys in between are dropped.
  const Color end = endColor();
  gradient_.SetKeys({{Color(color.r, color.g, color.b), 0.0f}, {Color(end.r, end.g, end.b), 1.0f}},
                    {{color.a, 0.0f}, {end.a, 1.0f}});
  Changed();
}

void LineRenderer::SetEndColor(Color color) {
  const Color start = startColor();
  gradient_.SetKeys({{Color(start.r, start.g, start.b), 0.0f}, {Color(color.r, color.g, color.b), 1.0f}},
                    {{start.a, 0.0f}, {color.a, 1.0f}});
  Changed();
}

float LineRenderer::length() const {
  float total = 0;
  for (std::size_t i = 1; i < positions_.size(); ++i) total += Vector3::Distance(positions_[i - 1], positions_[i]);
  if (loop_ && positions_.size() > 1) total += Vector3::Distance(positions_.back(), positions_.front());
  return total;
}

// Puts a station at each point and at each colour, alpha or width key between points, because the
// mesh can only blend linearly from one station to the next. For points at 0, 1 and 4 on a
// straight line and a key at 0.5, the stations have t 0, 0.25, 0.5 and 1; the key's f is 0.25 /
// 0.75 = 1/3, which puts it at position 2.
void LineRenderer::BuildStations(std::vector<Station>& out) const {
  out.clear();
  const std::size_t n = positions_.size();
  if (n < 2) return;
  const float total = length();
  // Written as a negation so that NaN is turned away along with zero; the length is a divisor
  // below.
  if (!(total > 0.0f)) return;

  keys_.clear();
  for (const GradientColorKey& k : gradient_.colorKeys()) keys_.push_back(k.time);
  for (const GradientAlphaKey& k : gradient_.alphaKeys()) keys_.push_back(k.time);
  for (const Keyframe& k : widthCurve_.keys()) keys_.push_back(k.time);
  std::sort(keys_.begin(), keys_.end());

  // A loop visits its first point again at the end: index n wraps to 0 through the modulo.
  const std::size_t points = loop_ ? n + 1 : n;
  auto point = [&](std::size_t i) { return positions_[i % n]; };
  auto direction = [&](std::size_t segment) { return (point(segment + 1) - point(segment)).Normalized(); };
  const std::size_t segments = points - 1;

  float along = 0;
  auto key = keys_.begin();
  for (std::size_t i = 0; i < segments; ++i) {
    const Vector3 a = point(i);
    const Vector3 b = point(i + 1);
    const float segmentLength = Vector3::Distance(a, b);
    const float ta = along / total;
    // The last segment ends at exactly 1, as the summed lengths may miss it by rounding.
    const float tb = i + 1 == segments ? 1.0f : (along + segmentLength) / total;

    Vector3 tangent = direction(i);
    if (i > 0 || loop_) {
      const Vector3 before = direction(i > 0 ? i - 1 : segments - 1);
      // Averaging both directions lets neighbouring quads meet along one edge at a corner. A line
      // that doubles straight back sums to zero and keeps the segment's own direction.
      const Vector3 blended = (before + tangent).Normalized();
      if (blended != Vector3::zero) tangent = blended;
    }
    out.push_back({a, ta, tangent});
    while (key != keys_.end() && *key <= ta) ++key;
    // Keys at or before ta are already passed, and one equal to tb is left to the next point's
    // station. Since a key must lie strictly between the two, tb - ta is above zero in the
    // division, even with duplicate points.
    for (; key != keys_.end() && *key < tb; ++key) {
      const float f = (*key - ta) / (tb - ta);
      out.push_back({Vector3::LerpUnclamped(a, b, f), *key, direction(i)});
    }
    along += segmentLength;
  }
  Vector3 lastTangent = direction(segments - 1);
  if (loop_) {
    const Vector3 blended = (lastTangent + direction(0)).Normalized();
    if (blended != Vector3::zero) lastTangent = blended;
  }
  out.push_back({point(segments), 1.0f, lastTangent});
}

void LineRenderer::BuildMesh(Mesh& mesh, Vector3 viewer) const {
  BuildStations(stations_);
  // Cleared before the early return, so a line too short to draw leaves an empty mesh, for which
  // PrepareMesh returns null.
  mesh.Clear();
  if (stations_.size() < 2) return;

  const Vector3 planeNormal = useWorldSpace_ ? transform()->forward() : Vector3::forward;
  vertices_.clear();
  colors_.clear();
  uvs_.clear();
  triangles_.clear();
  const bool fixed = gradient_.mode() == GradientMode::Fixed;
  for (std::size_t i = 0; i + 1 < stations_.size(); ++i) {
    const Station& a = stations_[i];
    const Station& b = stations_[i + 1];
    // In Fixed mode a quad takes the one colour at its middle, so colours step at a key. This is
    // why quads do not share vertices: neighbours may need different colours at the same place.
    const Color ca = gradient_.Evaluate(fixed ? (a.t + b.t) * 0.5f : a.t);
    const Color cb = fixed ? ca : gradient_.Evaluate(b.t);
    const int base = static_cast<int>(vertices_.size());
    for (const Station* s : {&a, &b}) {
      const Vector3 facing = alignment_ == LineAlignment::View ? viewer - s->position : -planeNormal;
      // Half the width goes to each side: a width of 2 puts the vertices 1 unit either way.
      const Vector3 side = SideVector(s->tangent, facing) * (widthCurve_.Evaluate(s->t) * widthMultiplier_ * 0.5f);
      vertices_.push_back(s->position - side);
      vertices_.push_back(s->position + side);
      colors_.push_back(s == &a ? ca : cb);
      colors_.push_back(s == &a ? ca : cb);
      uvs_.emplace_back(s->t, 0.0f);
      uvs_.emplace_back(s->t, 1.0f);
    }
    // Front faces are clockwise as seen by the viewer: their cross product points at it.
    const Vector3 v0 = vertices_[static_cast<std::size_t>(base)];
    const Vector3 v1 = vertices_[static_cast<std::size_t>(base) + 1];
    const Vector3 v2 = vertices_[static_cast<std::size_t>(base) + 2];
    const Vector3 facing = alignment_ == LineAlignment::View ? viewer - a.position : -planeNormal;
    const bool front = Vector3::Dot(Vector3::Cross(v2 - v0, v1 - v0), facing) >= 0.0f;
    // Both orders cover the same two triangles with opposite winding; vertices 0 and 1 belong to
    // station a, 2 and 3 to b.
    const std::array<int, 6> order = front ? std::array<int, 6>{0, 2, 1, 1, 2, 3} : std::array<int, 6>{0, 1, 2, 1, 3, 2};
    for (int o : order) triangles_.push_back(base + o);
  }
  mesh.SetVertices(vertices_);
  mesh.SetColors(colors_);
  mesh.SetUVs(0, uvs_);
  mesh.SetTriangles(triangles_, 0);
}

Bounds LineRenderer::localBounds() const {
  if (positions_.empty()) return Bounds();
  // Starts at the first point with no size, so the origin is not drawn into the box.
  Bounds b(positions_.front(), Vector3::zero);
  for (const Vector3& p : positions_) b.Encapsulate(p);
  float widest = 0;
  for (const Keyframe& k : widthCurve_.keys()) widest = Mathf::Max(widest, k.value);
  // The ribbon may turn any way, so half the widest key pads all axes: key 0.4 with multiplier 2
  // adds 0.4.
  const float pad = widest * Mathf::Abs(widthMultiplier_) * 0.5f;
  b.extents += Vector3(pad, pad, pad);
  return b;
}

const Mesh* LineRenderer::PrepareMesh(const Camera& camera) {
  Vector3 viewer = camera.transform()->position();
  // The viewer must be in the same space as the points, which are local here.
  if (!useWorldSpace_) viewer = transform()->InverseTransformPoint(viewer);
  const Vector3 facing = FacingInput(viewer);
  // One mesh serves all cameras, so a view-aligned line is rebuilt when the next camera stands
  // elsewhere, and the returned mesh holds this camera's shape only until then.
  if (meshDirty_ || !SameBits(facing, builtFacing_)) {
    BuildMesh(mesh_, viewer);
    builtFacing_ = facing;
    meshDirty_ = false;
  }
  return mesh_.vertexCount() > 0 ? &mesh_ : nullptr;
}

// Returns just what the mesh's orientation depends on, so a moving camera does not rebuild a line
// that is not view-aligned.
Vector3 LineRenderer::FacingInput(Vector3 viewer) const {
  if (alignment_ == LineAlignment::View) return viewer;
  return useWorldSpace_ ? transform()->forward() : Vector3::forward;
}

Matrix4x4 LineRenderer::drawMatrix() const {
  // World-space points are already in place; applying the transform would move them twice.
  return useWorldSpace_ ? Matrix4x4::identity : transform()->localToWorldMatrix();
}

const Material* LineRenderer::defaultMaterial() const {
  // Made on first use and owned by this renderer, so the pointer is valid only while the renderer
  // lives.
  if (!default_) default_ = std::make_unique<Material>("Sprites/Default");
  return default_.get();
}

}  // namespace engine
