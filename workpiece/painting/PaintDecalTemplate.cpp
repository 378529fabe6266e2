#include "workpiece/painting/PaintDecalTemplate.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace PaintDecalTemplate {

namespace {
// The sheet floats this far above the product's top so it never fights it in depth.
constexpr float kLift = 0.01f;
}  // namespace

std::unique_ptr<engine::Mesh> CreateSheetMesh(engine::Vector2 size, int cells) {
  if (cells < 1) cells = 1;
  const int side = cells + 1;
  std::vector<engine::Vector3> vertices, normals, leave, arrive;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cells);
      const float v = static_cast<float>(j) / static_cast<float>(cells);
      vertices.emplace_back((u - 0.5f) * size.x, kLift, (v - 0.5f) * size.y);
      normals.emplace_back(0.0f, 1.0f, 0.0f);
      uvs.emplace_back(u, v);
      // Leaving: the sheet peels up from its left edge, its right edge highest.
      leave.emplace_back(-0.15f * u * size.x, 0.45f * u * u * size.x, 0.0f);
      // Arriving: a soft wave that lays down flat as the weight falls to 0.
      arrive.emplace_back(0.0f, 0.12f * size.x * std::sin(std::numbers::pi_v<float> * u) * (1.0f - 0.5f * v), 0.0f);
    }
  }
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  }
  auto mesh = std::make_unique<engine::Mesh>("paint-decal-sheet");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetUVs(0, uvs);
  mesh->SetTriangles(triangles, 0);
  mesh->AddBlendShapeFrame("leave", 100, leave);
  mesh->AddBlendShapeFrame("arrive", 100, arrive);
  return mesh;
}

PaintDecal* Build(engine::Transform* parent, engine::Mesh* mesh, engine::Material* material) {
  engine::GameObject* go = engine::GameObject::Create("PaintDecal", parent);
  auto* renderer = go->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetSharedMesh(mesh);
  if (material) renderer->SetSharedMaterial(material);
  auto* decal = go->AddComponent<PaintDecal>();
  decal->mr = renderer;
  return decal;
}

}  // namespace PaintDecalTemplate
