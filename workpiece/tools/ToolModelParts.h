#pragma once
// ToolModelParts: owns the meshes and materials a tool model built in code
// made for itself, so they live exactly as long as the model's object. Each
// copy of a model (the level's tool, the shop's preview) builds its own:
// they are a few hundred triangles.
//
// AddPart makes one child object drawing a mesh with one "Standard/Lit"
// material per submesh, coloured as given.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

class LowPolyMesh;

// The look of one submesh.
struct PartFinish {
  engine::Color color = engine::Color::white;
  float smoothness = 0.3f;  // "_Smoothness": metal shines more than plastic
};

class ToolModelParts : public engine::Component {
 public:
  static constexpr const char* ShaderName = "Standard/Lit";

  engine::Mesh* Own(std::unique_ptr<engine::Mesh> mesh);
  engine::Material* Own(std::unique_ptr<engine::Material> material);

  // A child of parent named name drawing mesh, slot i finished as finishes[i].
  engine::MeshRenderer* AddPart(const std::string& name, engine::Transform* parent, const LowPolyMesh& mesh,
                                std::span<const PartFinish> finishes);

  std::size_t meshCount() const { return meshes_.size(); }

 private:
  std::vector<std::unique_ptr<engine::Mesh>> meshes_;
  std::vector<std::unique_ptr<engine::Material>> materials_;
};
