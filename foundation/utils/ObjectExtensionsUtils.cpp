/*
 * Walks and edits transform hierarchies through child indices and parent links. Operations that
 * may destroy objects on the way first collect the children as handles and test each one before
 * use. The path functions build their strings from object names, either upward from a target or
 * downward from a root.
 */
#include "foundation/utils/ObjectExtensionsUtils.h"

#include "engine/core/Ref.h"

namespace TarsinExtra::ObjectExtensions {
namespace {

void FillPaths(const engine::Transform* t, const std::string& path, std::string_view separator,
               std::unordered_map<const engine::Transform*, std::string>& paths) {
  // Keyed by transform, so siblings that share a name keep separate entries with equal paths.
  paths[t] = path;
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::Transform* child = t->GetChild(i);
    const std::string& name = child->gameObject()->name();
    // No separator follows an empty path: below an unnamed start, child A gets "A" and its child B
    // "A/B". With the root's name R they become "R/A" and "R/A/B".
    FillPaths(child, path.empty() ? name : path + std::string(separator) + name, separator, paths);
  }
}

}  // namespace

void ClearChildren(engine::Transform* t, bool immediate, bool /*asset*/,
                   const std::function<bool(engine::Transform*)>& pred) {
  if (!t) return;
  // Collected before anything is destroyed, because immediate destruction changes the child list
  // and would shift the indices of a direct loop.
  std::vector<engine::Ref<engine::Transform>> children;
  for (int i = 0; i < t->childCount(); ++i) children.emplace_back(t->GetChild(i));
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::Transform* child = it->get();
    // The handle is tested again here since pred, or destroying an earlier child, may have removed
    // this one.
    if (!child || (pred && !pred(child))) continue;
    if (immediate) {
      engine::DestroyImmediate(child->gameObject());
    } else {
      engine::Destroy(child->gameObject());
    }
  }
}

void ResetToIdentity(engine::Transform* t) {
  if (!t) return;
  t->SetLocalPosition(engine::Vector3::zero);
  t->SetLocalEulerAngles(engine::Vector3::zero);
  t->SetLocalScale(engine::Vector3::one);
}

void DoDeep(engine::Transform* parent, const std::function<void(engine::Transform*)>& action, bool parentFirst) {
  if (!parent || !action) return;
  if (parentFirst) action(parent);
  // Handles, so an action that destroys a child at once cannot leave a dangling pointer.
  std::vector<engine::Ref<engine::Transform>> children;
  // Read after the parent-first action, so children which that action adds are visited too.
  for (int i = 0; i < parent->childCount(); ++i) children.emplace_back(parent->GetChild(i));
  for (const auto& child : children)
    if (child) DoDeep(child.get(), action, parentFirst);
  if (!parentFirst) action(parent);
}

void SetLayer(engine::GameObject* object, int layer) {
  if (!object) return;
  object->VisitDepthFirst([layer](engine::GameObject* go) { go->SetLayer(layer); });
}

engine::Transform* FindDeep(engine::Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  // Tried before descending, so a direct match wins over a deeper one under an earlier sibling.
  if (engine::Transform* direct = parent->Find(name)) return direct;
  for (int i = 0; i < parent->childCount(); ++i)
    if (engine::Transform* found = FindDeep(parent->GetChild(i), name)) return found;
  return nullptr;
}

std::optional<std::string> GetPathFrom(const engine::Transform* target, const engine::Transform* root,
                                       bool includeRoot) {
  // The loop below stops only at root, so root must be on target's parent chain.
  if (!target || !root || !target->IsChildOf(root)) return std::nullopt;
  std::string path;
  // Builds from the bottom up: for B under A under root, path is "B", then "A/B". It stays empty
  // when target is root.
  for (const engine::Transform* t = target; t != root; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  if (!includeRoot) return path;
  return path.empty() ? root->gameObject()->name() : root->gameObject()->name() + "/" + path;
}

engine::Transform* GetOrCreateChildTransform(engine::Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  if (engine::Transform* existing = parent->Find(name)) return existing;
  engine::Transform* created = engine::GameObject::Create(name, parent)->transform();
  // The pose is set on a new child only; an existing one was returned above with its pose
  // untouched.
  created->SetLocalPosition(engine::Vector3::zero);
  created->SetLocalRotation(engine::Quaternion::identity);
  created->SetLocalScale(engine::Vector3::one);
  return created;
}

engine::Transform* GetOrCreateChildTransform(const engine::Component* parent, const std::string& name) {
  return parent ? GetOrCreateChildTransform(parent->transform(), name) : nullptr;
}

std::unordered_map<const engine::Transform*, std::string> GetChildPathDictionary(const engine::Transform* t,
                                                                                 std::string_view separator,
                                                                                 bool appendRoot) {
  std::unordered_map<const engine::Transform*, std::string> paths;
  if (t) FillPaths(t, appendRoot ? t->gameObject()->name() : std::string(), separator, paths);
  return paths;
}

}  // namespace TarsinExtra::ObjectExtensions
