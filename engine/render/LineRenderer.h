#pragma once
// LineRenderer: a ribbon through a list of points, in world space or in the
// object's space, facing the camera (or lying across the object's z axis).
// Width and colour follow the line's length: t = arc length / total length,
// 0 at the first point and 1 at the last, so a gradient key at 0.5 sits
// halfway along the drawn line however unevenly the points are spaced. The
// ribbon is split at every gradient key so colour and alpha between points
// match the gradient exactly (a key between two far-apart points is not
// lost to vertex interpolation). Without a material it draws with its own
// "Sprites/Default" material (alpha blended).
//
// The mesh drawn (PrepareMesh) is rebuilt only when something it is made of
// moved: the points, the width, the colours, the space, the loop, the
// alignment, or what the ribbon faces (the viewer in the line's space, or
// the object's z axis), compared bit for bit with the last build.

#include <memory>
#include <span>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Renderer {
 public:
  LineRenderer();
  ~LineRenderer() override;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin.
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> positions);
  std::span<const Vector3> positions() const { return positions_; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) {
    useWorldSpace_ = world;
    Changed();
  }
  // A closed loop joins the last point back to the first.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) {
    loop_ = loop;
    Changed();
  }
  LineAlignment alignment() const { return alignment_; }
  void SetAlignment(LineAlignment alignment) {
    alignment_ = alignment;
    Changed();
  }

  // Width at t is widthCurve(t) * widthMultiplier.
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float value) {
    widthMultiplier_ = value;
    Changed();
  }
  const AnimationCurve& widthCurve() const { return widthCurve_; }
  void SetWidthCurve(AnimationCurve curve) {
    widthCurve_ = std::move(curve);
    Changed();
  }
  float startWidth() const;
  float endWidth() const;
  // Both make the curve a straight ramp between the two widths.
  void SetStartWidth(float width);
  void SetEndWidth(float width);

  const Gradient& colorGradient() const { return gradient_; }
  void SetColorGradient(Gradient gradient) {
    gradient_ = std::move(gradient);
    Changed();
  }
  Color startColor() const { return gradient_.Evaluate(0.0f); }
  Color endColor() const { return gradient_.Evaluate(1.0f); }
  // Both make the gradient a two-key blend between the end colours.
  void SetStartColor(Color color);
  void SetEndColor(Color color);

  // The ribbon as seen from viewer (a point in the line's space): a station
  // at every point and every gradient key, one quad between neighbouring
  // stations, vertex colours from the gradient, uv.x = t. Empty for fewer
  // than two points or a line of no length.
  void BuildMesh(Mesh& mesh, Vector3 viewer) const;
  // Total length of the drawn line (with the closing segment of a loop).
  float length() const;

  Bounds localBounds() const override;
  const Mesh* PrepareMesh(const Camera& camera) override;
  Matrix4x4 drawMatrix() const override;

 protected:
  const Material* defaultMaterial() const override;

 private:
  struct Station {
    Vector3 position;
    float t;
    Vector3 tangent;
  };
  void BuildStations(std::vector<Station>& out) const;
  void SetEnds(float startWidth, float endWidth);
  void Changed() { meshDirty_ = true; }
  // What the ribbon faces: the viewer for a view-aligned line, else the
  // normal of the plane it lies across.
  Vector3 FacingInput(Vector3 viewer) const;

  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  LineAlignment alignment_ = LineAlignment::View;
  float widthMultiplier_ = 1.0f;
  AnimationCurve widthCurve_ = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  Gradient gradient_;
  Mesh mesh_;
  bool meshDirty_ = true;  // mesh_ is not the build of the current values
  Vector3 builtFacing_;    // FacingInput of the last build of mesh_
  mutable std::unique_ptr<Material> default_;
  // Scratch kept between builds so a per-frame rebuild allocates nothing.
  mutable std::vector<Station> stations_;
  mutable std::vector<float> keys_;
  mutable std::vector<Vector3> vertices_;
  mutable std::vector<Color> colors_;
  mutable std::vector<Vector2> uvs_;
  mutable std::vector<int> triangles_;
};

}  // namespace engine
