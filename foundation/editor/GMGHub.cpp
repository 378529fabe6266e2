/*
 * Finds or creates the components that show a ground, and swaps its meshes. Both SetMesh forms end
 * in Show, which retires the old mesh before assigning the new one.
 */
#include "foundation/editor/GMGHub.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/utils/ObjectExtensionsUtils.h"

namespace TarsinExtra {

namespace OE = ObjectExtensions;

namespace {

template <class T>
engine::Ref<T> FindBelow(const engine::Component* self) {
  T* found = nullptr;
  OE::AutoGet(self, found, OE::GetDir::Child);
  return engine::Ref<T>(found);
}

}  // namespace

void GMGHub::GetComps() {
  mf = FindBelow<engine::MeshFilter>(this);
  mr = FindBelow<engine::MeshRenderer>(this);
  mc = FindBelow<engine::MeshCollider>(this);
  builder = FindBelow<GMGBuilder>(this);
}

void GMGHub::Setup() {
  GetComps();
  // One component of the three is enough to keep the existing arrangement; the missing ones are
  // then not added.
  if (!mf && !mr && !mc) {
    engine::Transform* root = OE::GetOrCreateChildTransform(this, "root");
    engine::GameObject* ground = OE::GetOrCreateChildTransform(root, "ground")->gameObject();
    mf = ground->AddComponent<engine::MeshFilter>();
    mr = ground->AddComponent<engine::MeshRenderer>();
    mc = ground->AddComponent<engine::MeshCollider>();
  }
  if (!builder) builder = gameObject()->AddComponent<GMGBuilder>();
}

void GMGHub::SetMesh(engine::Mesh* m) { Show(m); }

void GMGHub::SetMesh(std::unique_ptr<engine::Mesh> m) {
  if (!mf && !mc) return;
  // The pointer is taken before the move empties m, and the mesh is stored before it is shown.
  engine::Mesh* shown = m.get();
  if (m) owned_.push_back(std::move(m));
  Show(shown);
}

void GMGHub::Show(engine::Mesh* m) {
  engine::Mesh* current = mf ? mf->sharedMesh() : nullptr;
  if (!current && mc) current = mc->sharedMesh();
  // The test against m keeps a mesh that is shown again from being destroyed just before it is
  // assigned.
  if (current && current != m && GMGBuilder::IsMeshFromBuilder(current))
    std::erase_if(owned_, [current](const std::unique_ptr<engine::Mesh>& owned) { return owned.get() == current; });
  if (mf) mf->SetSharedMesh(m);
  if (mc) mc->SetSharedMesh(m);
}

}  // namespace TarsinExtra
