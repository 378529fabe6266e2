/*
 * Derives world poses from local ones and edits the hierarchy that GameObject stores. Setters in
 * world space convert to the parent's space and store only local values, which drops the world
 * caches of this transform and its descendants. Getters rebuild the matrices and the world
 * rotation on demand. The caches depend on one rule: when worldCaches_ is set on a transform, it
 * is set on its ancestors too, so invalidation can stop at the first unflagged one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

// Setting the parent it already has returns early and leaves the sibling order and the pose alone.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == self->parent()) return;
  // Refuse cycles: a parent cannot move under its own descendant.
  if (newParent && newParent->IsChildOf(this)) return;

  // The world pose and the active state must be read before Detach, since both depend on the old
  // chain of parents.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = self->activeInHierarchy();

  std::unique_ptr<GameObject> owned = self->Detach();
  if (target) {
    target->AdoptChild(std::move(owned), target->children_.size());
  } else {
    // Without a new parent the object becomes the last root of the scene it already belongs to.
    Scene* scene = self->scene();
    owned->parent_ = nullptr;
    scene->roots_.push_back(std::move(owned));
    Engine::Get().HierarchyChanged();
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // World scale is divided per axis by the parent's: 6 under a parent scale of 2 gives a local
    // 3. On an axis where the parent scale is 0, the world value is stored undivided.
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one;
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  }
  // Needed even when the local pose is kept, because the world pose may differ under the new
  // parent.
  MarkChanged();

  // Activation is settled last, so code run by it sees the final parent and pose.
  const bool isActive = self->activeInHierarchy();
  if (wasActive != isActive) {
    if (isActive) {
      self->ActivateSubtree();
    } else {
      self->DeactivateSubtree();
    }
  }
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

// Counting the transform itself also lets SetParent refuse making an object its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->childCount()); }

Transform* Transform::GetChild(int index) const {
  // A negative index would turn into a huge value in the cast to size_t below.
  if (index < 0) return nullptr;
  GameObject* child = gameObject()->GetChild(static_cast<std::size_t>(index));
  return child ? child->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  const auto& siblings = self->parent() ? self->parent()->children() : self->scene()->roots();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == self) return static_cast<int>(i);
  return 0;
}

// The index is the final position, clamped to the list. Moving A to 2 in A, B, C, D first leaves
// B, C, D, and inserting at 2 gives B, C, A, D.
void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  auto& siblings = self->parent() ? self->parent()->children_ : self->scene()->roots_;
  const int from = GetSiblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  const int to = std::clamp(index, 0, last);
  if (from == to) return;
  auto moved = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(moved));
  if (Engine* engine = Engine::TryGet()) engine->HierarchyChanged();
}

// The clamp in SetSiblingIndex turns this maximum into the last index.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Each name is matched against direct children and the first match is taken with no backtracking:
// if two children are named Arm and just the second has a Hand, "Arm/Hand" gives null. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (int i = 0; i < current->childCount(); ++i) {
      Transform* child = current->GetChild(i);
      if (child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

void Transform::InvalidateWorld() {
  if (!worldCaches_) return;
  worldCaches_ = false;
  // Keeps the local matrix bit, which does not depend on parents, and clears the world, inverse
  // and rotation bits.
  cached_ &= kLocalCached;
  GameObject* self = gameObject();
  if (!self) return;
  for (const auto& child : self->children()) child->transform()->InvalidateWorld();
}

// Stops at the first flagged ancestor, as those above it are flagged already. Without these marks,
// InvalidateWorld on an ancestor would stop early and leave a stale cache here.
void Transform::MarkWorldCached() const {
  for (const Transform* t = this; t && !t->worldCaches_; t = t->parent()) t->worldCaches_ = true;
}

const Matrix4x4& Transform::CachedLocal() const {
  if (!(cached_ & kLocalCached)) {
    local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    cached_ |= kLocalCached;
  }
  return local_;
}

const Matrix4x4& Transform::CachedWorld() const {
  if (!(cached_ & kWorldCached)) {
    // Each parent's local matrix multiplies from the left, nearest first.
    Matrix4x4 m = CachedLocal();
    // For a root R, a middle M and this L the result is R * (M * L). It reads the ancestors' local
    // matrices and does not fill their world caches.
    for (const Transform* p = parent(); p; p = p->parent()) m = p->CachedLocal() * m;
    world_ = m;
    MarkWorldCached();
    cached_ |= kWorldCached;
  }
  return world_;
}

const Matrix4x4& Transform::CachedInverse() const {
  if (!(cached_ & kInverseCached)) {
    worldInverse_ = CachedWorld().inverse();
    MarkWorldCached();
    cached_ |= kInverseCached;
  }
  return worldInverse_;
}

Matrix4x4 Transform::localMatrix() const { return CachedLocal(); }
Matrix4x4 Transform::localToWorldMatrix() const { return CachedWorld(); }
Matrix4x4 Transform::worldToLocalMatrix() const { return CachedInverse(); }

// Uses the parent's matrix, so the result does not depend on this transform's own rotation or
// scale.
Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  if (!(cached_ & kRotationCached)) {
    Quaternion q = localRotation_;
    // Multiplies the quaternions of the chain rather than reading a matrix, so scale does not
    // enter into it.
    for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    worldRotation_ = q;
    MarkWorldCached();
    cached_ |= kRotationCached;
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // World rotation is parent * local, so the local one is the inverse of the parent's times the
  // world one.
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const { return CachedWorld().lossyScale(); }

Vector3 Transform::forward() const { return rotation() * Vector3::forward; }
Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }
void Transform::SetForward(const Vector3& d) { SetRotation(Quaternion::LookRotation(d)); }
// The rotation is built from the world axis and replaces the old one, so any previous turn about
// the given direction is lost.
void Transform::SetUp(const Vector3& d) { SetRotation(Quaternion::FromToRotation(Vector3::up, d)); }
void Transform::SetRight(const Vector3& d) { SetRotation(Quaternion::FromToRotation(Vector3::right, d)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return CachedWorld().MultiplyPoint3x4(p); }
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return CachedWorld().MultiplyVector(v); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return CachedInverse().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return CachedInverse().MultiplyVector(v); }

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::World) {
    SetPosition(position() + translation);
  } else {
    // TransformDirection leaves out scale, so the step is in world units along the object's own
    // axes: moving 1 under a parent of scale 2 changes the local position by 0.5.
    SetPosition(position() + TransformDirection(translation));
  }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion delta = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    const Quaternion world = rotation();
    SetRotation(delta * world);
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  const Quaternion delta = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion delta = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the point: from (2,0,0) around (1,0,0), 180 degrees about the y axis,
  // the offset (1,0,0) becomes (-1,0,0) and the position (0,0,0).
  SetPosition(point + delta * (position() - point));
  SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // A target at the same position gives no direction, so the rotation is kept.
  if (direction.SqrMagnitude() == 0) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

}  // namespace engine
