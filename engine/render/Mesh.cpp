/*
 * Holds triangle geometry on the CPU and checks each change against the rest of the mesh before
 * applying it. Vertices come first: attributes, triangles and blend shape deltas are measured
 * against the current vertex count, and SetVertices refuses a count that the largest stored index
 * would overrun. To shrink a mesh, call Clear or replace its triangles before setting fewer
 * vertices. SetVertices leaves the bounds alone; they follow through SetTriangles, which
 * recalculates them by default, or RecalculateBounds. Accepted changes raise version_, while
 * refused ones return before reaching it.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Copies source into target, reusing target's capacity. A source that lies
// inside target's own storage goes through a temporary, since assign from
// one's own elements is undefined.
template <class T>
void Refill(std::vector<T>& target, std::span<const T> source) {
  // The built-in < is unspecified for pointers into different arrays; std::less gives a total
  // order, so the overlap test also works for unrelated buffers.
  const std::less<const T*> before;
  const T* begin = target.data();
  const T* end = begin + target.size();
  if (!source.empty() && !before(source.data(), begin) && before(source.data(), end)) {
    const std::vector<T> copy(source.begin(), source.end());
    target.assign(copy.begin(), copy.end());
    return;
  }
  target.assign(source.begin(), source.end());
}

// Unlike Vector3::Normalized, keeps the direction of very short sums: the
// area-weighted normals of small triangles are tiny but still meaningful.
Vector3 Unit(Vector3 v) {
  // Squared in double because float would underflow: a component of 1e-25 squares to 1e-50, which
  // a float rounds to zero and a double still holds.
  const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                  static_cast<double>(v.z) * v.z);
  if (!(length > 0) || !std::isfinite(length)) return Vector3();
  return Vector3(static_cast<float>(v.x / length), static_cast<float>(v.y / length), static_cast<float>(v.z / length));
}

}  // namespace

// Starting with one submesh lets SetTriangles and triangles() use submesh 0 without a
// SetSubMeshCount call.
Mesh::Mesh(std::string name) : Object(std::move(name)), submeshes_(1) {}

std::span<const Vector2> Mesh::GetUVs(int channel) const {
  if (channel == 0) return uv_;
  if (channel == 1) return uv2_;
  Debug::LogError("Mesh.GetUVs: channel " + std::to_string(channel) + " does not exist (0 and 1 do)", this);
  return {};
}

// A length of 0 passes whatever the vertex count, which is how a caller removes an attribute.
bool Mesh::CheckLength(const char* operation, std::size_t length) const {
  if (length == 0 || length == vertices_.size()) return true;
  Debug::LogError(std::string("Mesh.") + operation + " on '" + name() + "': " + std::to_string(length) +
                      " entries for " + std::to_string(vertices_.size()) + " vertices; nothing changed",
                  this);
  return false;
}

// Reads the maximum cached per submesh instead of scanning indices. With no triangles the result
// is -1, so SetVertices accepts even an empty list.
int Mesh::HighestIndex() const {
  int highest = -1;
  for (const SubMesh& submesh : submeshes_) highest = std::max(highest, submesh.maxIndex);
  return highest;
}

// An unused attribute stays empty instead of turning into an array of zeros that would look like
// real data.
void Mesh::ResizeAttributes(std::size_t count) {
  if (!normals_.empty()) normals_.resize(count);
  if (!tangents_.empty()) tangents_.resize(count);
  if (!uv_.empty()) uv_.resize(count);
  if (!uv2_.empty()) uv2_.resize(count);
  if (!colors_.empty()) colors_.resize(count);
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
  const int highest = HighestIndex();
  // The comparison is signed on purpose: against an unsigned size, a highest of -1 would convert
  // to a huge number and refuse every list. With a highest index of 5, 5 vertices are refused and
  // 6 accepted.
  if (static_cast<std::int64_t>(vertices.size()) <= highest) {
    Debug::LogError("Mesh.SetVertices on '" + name() + "': " + std::to_string(vertices.size()) +
                        " vertices, but the triangles reference vertex " + std::to_string(highest) +
                        "; nothing changed",
                    this);
    return;
  }
  // Must run before Refill, while vertices_ still has the old count. Moving vertices without
  // changing their number keeps attributes and blend shapes.
  if (vertices.size() != vertices_.size()) {
    ResizeAttributes(vertices.size());
    blendShapes_.clear();
  }
  Refill(vertices_, vertices);
  ++version_;
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
  if (!CheckLength("SetNormals", normals.size())) return;
  Refill(normals_, normals);
  ++version_;
}

void Mesh::SetTangents(std::span<const Vector4> tangents) {
  if (!CheckLength("SetTangents", tangents.size())) return;
  Refill(tangents_, tangents);
  ++version_;
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
  if (channel != 0 && channel != 1) {
    Debug::LogError("Mesh.SetUVs: channel " + std::to_string(channel) + " does not exist (0 and 1 do)", this);
    return;
  }
  if (!CheckLength("SetUVs", uvs.size())) return;
  Refill(channel == 0 ? uv_ : uv2_, uvs);
  ++version_;
}

void Mesh::SetColors(std::span<const Color> colors) {
  if (!CheckLength("SetColors", colors.size())) return;
  Refill(colors_, colors);
  ++version_;
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 0) {
    Debug::LogError("Mesh.SetSubMeshCount: " + std::to_string(count) + " submeshes", this);
    return;
  }
  // A dropped submesh takes its maxIndex with it, so SetVertices may then accept a smaller count.
  submeshes_.resize(static_cast<std::size_t>(count));
  ++version_;
}

void Mesh::SetTriangles(std::span<const int> triangles, int submesh, bool calculateBounds) {
  // Built only when something is wrong: this runs whenever a mesh is refilled.
  auto where = [&] { return "Mesh.SetTriangles on '" + name() + "', submesh " + std::to_string(submesh) + ": "; };
  if (submesh < 0 || submesh >= subMeshCount()) {
    Debug::LogError(where() + "the mesh has " + std::to_string(subMeshCount()) + " submeshes", this);
    return;
  }
  if (triangles.size() % 3 != 0) {
    Debug::LogError(where() + std::to_string(triangles.size()) + " indices do not make whole triangles; unchanged",
                    this);
    return;
  }
  // The whole list is checked before the submesh is touched, so a bad index late in the list still
  // leaves the old triangles intact. An empty list leaves highest at -1, and the submesh no longer
  // limits the vertex count.
  int highest = -1;
  for (const int index : triangles) {
    if (index < 0 || index >= vertexCount()) {
      Debug::LogError(where() + "index " + std::to_string(index) + " is out of range for " +
                          std::to_string(vertexCount()) + " vertices; unchanged",
                      this);
      return;
    }
    highest = std::max(highest, index);
  }
  SubMesh& target = submeshes_[static_cast<std::size_t>(submesh)];
  Refill(target.indices, triangles);
  target.maxIndex = highest;
  // RecalculateBounds raises version_ too, so one call can raise it by two: compare versions for
  // equality, don't count changes by them. The box covers all vertices, not just those this
  // submesh uses.
  if (calculateBounds) RecalculateBounds();
  ++version_;
}

// The span views the submesh's own buffer, so a later SetTriangles or SetSubMeshCount can leave it
// dangling.
std::span<const int> Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Debug::LogError("Mesh.GetTriangles on '" + name() + "': no submesh " + std::to_string(submesh), this);
    return {};
  }
  return submeshes_[static_cast<std::size_t>(submesh)].indices;
}

void Mesh::Clear(bool /*keepVertexLayout*/) {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  for (SubMesh& submesh : submeshes_) {
    submesh.indices.clear();
    // Without this reset SetVertices would go on refusing small lists because of triangles that
    // are gone.
    submesh.maxIndex = -1;
  }
  blendShapes_.clear();
  bounds_ = Bounds();
  ++version_;
}

void Mesh::SetBounds(const Bounds& bounds) {
  bounds_ = bounds;
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
  } else {
    // Starts from a real vertex, since starting from zero would pull the origin into the box: x
    // values 2 and 5 must give 2 to 5, not 0 to 5.
    Vector3 low = vertices_.front();
    Vector3 high = low;
    for (const Vector3& v : vertices_) {
      low = Vector3::Min(low, v);
      high = Vector3::Max(high, v);
    }
    bounds_.SetMinMax(low, high);
  }
  ++version_;
}

void Mesh::RecalculateNormals() {
  // Sums must start from zero, so earlier normals are discarded; a mesh that had none gains the
  // attribute.
  normals_.assign(vertices_.size(), Vector3());
  for (const SubMesh& submesh : submeshes_) {
    const std::vector<int>& indices = submesh.indices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const auto a = static_cast<std::size_t>(indices[i]);
      const auto b = static_cast<std::size_t>(indices[i + 1]);
      const auto c = static_cast<std::size_t>(indices[i + 2]);
      // Clockwise front faces in a left-handed world: this cross points at the viewer.
      const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product is as long as twice the triangle's area, so adding it unnormalised does
      // the weighting: areas 2 and 0.5 contribute lengths 4 and 1.
      normals_[a] += face;
      normals_[b] += face;
      normals_[c] += face;
    }
  }
  for (Vector3& n : normals_) n = Unit(n);
  ++version_;
}

void Mesh::AddBlendShapeFrame(std::string_view name, float weight, std::span<const Vector3> deltaVertices,
                              std::span<const Vector3> deltaNormals, std::span<const Vector3> deltaTangents) {
  const std::string where = "Mesh.AddBlendShapeFrame on '" + this->name() + "', shape '" + std::string(name) + "': ";
  if (deltaVertices.size() != vertices_.size() || deltaVertices.empty()) {
    Debug::LogError(where + std::to_string(deltaVertices.size()) + " vertex deltas for " +
                        std::to_string(vertices_.size()) + " vertices",
                    this);
    return;
  }
  if (!CheckLength("AddBlendShapeFrame (normals)", deltaNormals.size()) ||
      !CheckLength("AddBlendShapeFrame (tangents)", deltaTangents.size())) {
    return;
  }
  if (!std::isfinite(weight)) {
    Debug::LogError(where + "the frame weight is not a number", this);
    return;
  }
  const int index = GetBlendShapeIndex(name);
  // Keeps each shape's frames in strictly rising weight: after a frame at 50, another 50 is
  // refused and 100 accepted. back() has an element to return because a shape is created only
  // together with its first frame.
  if (index >= 0 && !(weight > blendShapes_[static_cast<std::size_t>(index)].frames.back().weight)) {
    Debug::LogError(where + "a frame must weigh more than the shape's last frame", this);
    return;
  }
  BlendShape& shape = index >= 0 ? blendShapes_[static_cast<std::size_t>(index)]
                                 : blendShapes_.emplace_back(BlendShape{std::string(name), {}});
  shape.frames.push_back(BlendShapeFrame{weight, std::vector<Vector3>(deltaVertices.begin(), deltaVertices.end()),
                                         std::vector<Vector3>(deltaNormals.begin(), deltaNormals.end()),
                                         std::vector<Vector3>(deltaTangents.begin(), deltaTangents.end())});
  ++version_;
}

void Mesh::ClearBlendShapes() {
  blendShapes_.clear();
  ++version_;
}

bool Mesh::CheckShape(const char* operation, int shape) const {
  if (shape >= 0 && shape < blendShapeCount()) return true;
  Debug::LogError(std::string("Mesh.") + operation + " on '" + name() + "': no blend shape " + std::to_string(shape),
                  this);
  return false;
}

std::string Mesh::GetBlendShapeName(int shape) const {
  if (!CheckShape("GetBlendShapeName", shape)) return {};
  return blendShapes_[static_cast<std::size_t>(shape)].name;
}

// Logs nothing for an unknown name, because AddBlendShapeFrame uses the -1 to decide on a new
// shape.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Mesh::GetBlendShapeFrameCount(int shape) const {
  if (!CheckShape("GetBlendShapeFrameCount", shape)) return 0;
  return static_cast<int>(blendShapes_[static_cast<std::size_t>(shape)].frames.size());
}

// A frame may really weigh 0, so the result alone does not reveal a bad index.
float Mesh::GetBlendShapeFrameWeight(int shape, int frame) const {
  const BlendShapeFrame* found = GetBlendShapeFrame(shape, frame);
  return found ? found->weight : 0.0f;
}

// The pointer reaches into the shape's frame vector: adding a frame to that shape, or anything
// that clears the blend shapes, can invalidate it.
const BlendShapeFrame* Mesh::GetBlendShapeFrame(int shape, int frame) const {
  if (!CheckShape("GetBlendShapeFrame", shape)) return nullptr;
  const std::vector<BlendShapeFrame>& frames = blendShapes_[static_cast<std::size_t>(shape)].frames;
  if (frame < 0 || frame >= static_cast<int>(frames.size())) {
    Debug::LogError("Mesh.GetBlendShapeFrame on '" + name() + "': shape " + std::to_string(shape) + " has no frame " +
                        std::to_string(frame),
                    this);
    return nullptr;
  }
  return &frames[static_cast<std::size_t>(frame)];
}

}  // namespace engine
