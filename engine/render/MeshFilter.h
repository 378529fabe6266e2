#pragma once
// MeshFilter: which mesh a MeshRenderer on the same object draws. It refers
// to the mesh; whoever made the mesh owns it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  // Null once the mesh is destroyed.
  Mesh* mesh() const { return mesh_.get(); }
  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetMesh(Mesh* mesh) { mesh_ = mesh; }
  void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

 private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
