#pragma once
// Mesh: CPU vertex and index data for a renderer to upload. Each attribute
// (normals, tangents, the two UV channels, colours) is either empty or holds
// one entry per vertex; triangles are 32-bit indices per submesh, three per
// triangle, front faces clockwise as seen by the viewer.
//
// Setters copy into the mesh's own buffers and keep their capacity, so a mesh
// refilled every stroke allocates nothing once it has reached its largest
// size. Every change bumps version(), which a renderer compares to decide on
// a re-upload.
//
// Invalid input is logged and refused, leaving the mesh as it was: triangles
// that reference a missing vertex, attributes of the wrong length, vertices
// too few for the triangles already set.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// One frame of a blend shape: offsets per vertex, reached at full strength
// when the shape's weight equals the frame's weight.
struct BlendShapeFrame {
  float weight = 0;
  std::vector<Vector3> deltaVertices;
  std::vector<Vector3> deltaNormals;   // empty, or one per vertex
  std::vector<Vector3> deltaTangents;  // empty, or one per vertex
};

class Mesh : public Object {
 public:
  explicit Mesh(std::string name = {});

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  std::span<const Vector3> vertices() const { return vertices_; }
  std::span<const Vector3> normals() const { return normals_; }
  std::span<const Vector4> tangents() const { return tangents_; }
  std::span<const Vector2> uv() const { return uv_; }
  std::span<const Vector2> uv2() const { return uv2_; }
  std::span<const Color> colors() const { return colors_; }
  // Channel 0 is uv, 1 is uv2.
  std::span<const Vector2> GetUVs(int channel) const;

  // A new vertex count resizes the other attributes that are in use (new
  // entries zero) and drops the blend shapes, whose deltas no longer fit.
  void SetVertices(std::span<const Vector3> vertices);
  // Empty, or exactly vertexCount() entries.
  void SetNormals(std::span<const Vector3> normals);
  void SetTangents(std::span<const Vector4> tangents);
  void SetUVs(int channel, std::span<const Vector2> uvs);
  void SetColors(std::span<const Color> colors);

  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  // Added submeshes start empty; removed ones are dropped.
  void SetSubMeshCount(int count);
  // Whole triangles whose indices all name a vertex, or nothing changes.
  void SetTriangles(std::span<const int> triangles, int submesh, bool calculateBounds = true);
  std::span<const int> GetTriangles(int submesh) const;
  std::span<const int> triangles() const { return GetTriangles(0); }

  // Empties every attribute, submesh and blend shape, keeping the submesh
  // count and the buffers' capacity. The layout is implied by the data here,
  // so keepVertexLayout changes nothing.
  void Clear(bool keepVertexLayout = true);

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds);
  // The box around every vertex; zero for an empty mesh.
  void RecalculateBounds();
  // Per vertex, the normalised sum of its triangles' area-weighted normals;
  // vertices in no triangle get (0, 0, 0).
  void RecalculateNormals();

  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  // A frame for an existing name joins that shape and must weigh more than
  // its last frame; deltaVertices must hold one entry per vertex.
  void AddBlendShapeFrame(std::string_view name, float weight, std::span<const Vector3> deltaVertices,
                          std::span<const Vector3> deltaNormals = {}, std::span<const Vector3> deltaTangents = {});
  void ClearBlendShapes();
  std::string GetBlendShapeName(int shape) const;
  int GetBlendShapeIndex(std::string_view name) const;  // -1 when absent
  int GetBlendShapeFrameCount(int shape) const;
  float GetBlendShapeFrameWeight(int shape, int frame) const;
  // nullptr (and an error) for a bad index.
  const BlendShapeFrame* GetBlendShapeFrame(int shape, int frame) const;

  // A hint that the mesh changes often (a streaming buffer for the renderer).
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  std::uint64_t version() const { return version_; }

 private:
  struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;
  };
  struct SubMesh {
    std::vector<int> indices;
    int maxIndex = -1;
  };

  bool CheckLength(const char* operation, std::size_t length) const;
  bool CheckShape(const char* operation, int shape) const;
  int HighestIndex() const;
  void ResizeAttributes(std::size_t count);

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<SubMesh> submeshes_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  bool dynamic_ = false;
  std::uint64_t version_ = 1;
};

}  // namespace engine
