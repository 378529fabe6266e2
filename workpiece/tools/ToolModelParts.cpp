/*
 * Turns a low-poly mesh into a drawn child object and keeps the mesh and its materials alive for
 * it. AddPart passes everything it makes through Own and gives the filter and renderer plain
 * pointers. Those pointers stay valid when the vectors grow, since only the owning unique_ptrs
 * move.
 */
#include "workpiece/tools/ToolModelParts.h"

#include "engine/render/MeshFilter.h"
#include "workpiece/tools/LowPolyMesh.h"

engine::Mesh* ToolModelParts::Own(std::unique_ptr<engine::Mesh> mesh) {
  meshes_.push_back(std::move(mesh));
  // Read back from the vector, because the parameter is null once moved from.
  return meshes_.back().get();
}

engine::Material* ToolModelParts::Own(std::unique_ptr<engine::Material> material) {
  materials_.push_back(std::move(material));
  return materials_.back().get();
}

engine::MeshRenderer* ToolModelParts::AddPart(const std::string& name, engine::Transform* parent,
                                              const LowPolyMesh& mesh, std::span<const PartFinish> finishes) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(Own(mesh.Build(name)));
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  std::vector<engine::Material*> slots;
  for (const PartFinish& finish : finishes) {
    auto material = std::make_unique<engine::Material>(ShaderName);
    material->SetName(name);
    material->SetColor("_Color", finish.color);
    material->SetFloat("_Smoothness", finish.smoothness);
    slots.push_back(Own(std::move(material)));
  }
  renderer->SetSharedMaterials(slots);
  return renderer;
}
