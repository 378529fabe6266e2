#pragma once
// Transform: the local pose of a game object relative to its parent, and the
// world pose derived from the chain of parents. The hierarchy itself lives in
// GameObject; Transform gives the usual access to it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override = default;

  Transform* parent() const;
  // Moves this object under `parent` (null: a root of its scene). With
  // worldPositionStays the world pose is kept, else the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A child by name, or by a path of names joined with '/'.
  Transform* Find(std::string_view path) const;

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; MarkLocalChanged(); }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; MarkLocalChanged(); }
  void SetLocalScale(const Vector3& s) { localScale_ = s; MarkLocalChanged(); }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& direction);
  void SetUp(const Vector3& direction);
  void SetRight(const Vector3& direction);

  // The world pose is cached per transform and recomputed, in the same
  // order of products as ever, after a change of the local pose of this
  // transform or an ancestor, or of the chain of parents.
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Matrix4x4 localMatrix() const;

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 TransformVector(const Vector3& v) const;     // rotation and scale
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);

  // Set by any change of the local pose; cleared by whoever watches it.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }

 protected:
  virtual void OnPoseChanged() {}

 private:
  friend class GameObject;

  void MarkChanged() {
    hasChanged_ = true;
    OnPoseChanged();
  }
  void MarkLocalChanged() {
    cached_ &= static_cast<unsigned char>(~kLocalCached);
    InvalidateWorld();
    MarkChanged();
  }
  // Drops the world caches here and below. A transform whose world caches
  // are dropped has them dropped in every descendant too, so the walk stops
  // there; computing a cache marks the ancestors as holding caches again.
  void InvalidateWorld();
  void MarkWorldCached() const;
  const Matrix4x4& CachedLocal() const;
  const Matrix4x4& CachedWorld() const;
  const Matrix4x4& CachedInverse() const;

  static constexpr unsigned char kLocalCached = 1;
  static constexpr unsigned char kWorldCached = 2;
  static constexpr unsigned char kInverseCached = 4;
  static constexpr unsigned char kRotationCached = 8;

  Vector3 localPosition_ = Vector3::zero;
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  bool hasChanged_ = true;
  mutable bool worldCaches_ = false;  // some world cache below may be valid
  mutable unsigned char cached_ = 0;
  mutable Matrix4x4 local_;
  mutable Matrix4x4 world_;
  mutable Matrix4x4 worldInverse_;
  mutable Quaternion worldRotation_;
};

}  // namespace engine
