/*
 * Builds the tweens that move, scale and rotate a Transform. After a null check, positions, scales
 * and quaternions become generic To tweens driven by a getter and a setter, while Euler rotations
 * get a RotationTweener, whose modes need more than interpolation between two values. Lambdas and
 * tweener hold the raw Transform pointer, so the transform is also the tween's target, whose life
 * the core checks before it steps or rewinds.
 */
#include "engine/tween/TransformTweens.h"

#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace engine::tweens {
namespace {

// On false the callers return an empty Tween, on which chained setters do nothing, so a missing
// transform costs an error message and not a crash.
bool Present(const Transform* transform, const char* operation) {
  if (transform) return true;
  Debug::LogError(std::string("tweens::") + operation + ": no transform");
  return false;
}

using VectorGetter = std::function<Vector3()>;
using VectorSetter = std::function<void(const Vector3&)>;

// One component of a vector property; the other two are read afresh every
// frame, so tweens of different axes run side by side.
Tween AxisTween(Transform* transform, VectorGetter get, VectorSetter set, int axis, float end, float duration) {
  return To<float>(
      transform, [get, axis] { return get()[axis]; },
      [get, set, axis](const float& value) {
        Vector3 v = get();
        v[axis] = value;
        set(v);
      },
      end, duration);
}

// These factories capture the pointer and not a value, so each read sees the transform as it is at
// that moment. Their equal signatures let AxisOf and VectorOf take them as plain function
// pointers.
VectorGetter WorldPosition(Transform* t) { return [t] { return t->position(); }; }
VectorSetter SetWorldPosition(Transform* t) { return [t](const Vector3& p) { t->SetPosition(p); }; }
VectorGetter LocalPosition(Transform* t) { return [t] { return t->localPosition(); }; }
VectorSetter SetLocalPosition(Transform* t) { return [t](const Vector3& p) { t->SetLocalPosition(p); }; }
VectorGetter LocalScale(Transform* t) { return [t] { return t->localScale(); }; }
VectorSetter SetLocalScale(Transform* t) { return [t](const Vector3& s) { t->SetLocalScale(s); }; }

Tween AxisOf(const char* operation, Transform* transform, VectorGetter (*get)(Transform*),
             VectorSetter (*set)(Transform*), int axis, float end, float duration) {
  if (!Present(transform, operation)) return Tween();
  return AxisTween(transform, get(transform), set(transform), axis, end, duration);
}

Tween VectorOf(const char* operation, Transform* transform, VectorGetter (*get)(Transform*),
               VectorSetter (*set)(Transform*), const Vector3& end, float duration) {
  if (!Present(transform, operation)) return Tween();
  return To<Vector3>(transform, get(transform), set(transform), end, duration);
}

// Works in Euler angles so that a change may exceed half a turn. Startup, or MakeFrom before it,
// records a start rotation and a change in degrees; Render derives each frame from these alone, so
// errors do not add up and positions can be shown in any order.
class RotationTweener final : public detail::TweenCore {
 public:
  RotationTweener(Transform* transform, bool local, const Vector3& euler, float duration, RotateMode mode)
      : TweenCore(kDefaultEase),
        transform_(transform),
        local_(local),
        given_(euler),
        duration_(duration > 0 ? duration : 0),
        mode_(mode) {}

  double LoopDuration() const override { return duration_; }

  // False makes Tween::From warn: the axis-add modes hold a turn, not an end value that could be
  // swapped. A started or ownerless tween answers true but stays unchanged.
  bool MakeFrom(bool fromRelative) override {
    if (mode_ != RotateMode::Fast && mode_ != RotateMode::FastBeyond360) return false;
    if (started || !OwnerAlive()) return true;
    const Vector3 current = Euler();
    // With x now at 30 and 90 given, the tween runs from 90 by -60; relative, it runs from 120 by
    // -90.
    startEuler_ = fromRelative ? current + given_ : given_;
    change_ = Change(startEuler_, current);
    startRotation_ = Quaternion::Euler(startEuler_);
    // Makes Startup keep these values. Reading the transform again would find the given angles
    // already shown and lose the way back.
    fromApplied_ = true;
    Apply(startRotation_);
    return true;
  }

 protected:
  void Startup() override {
    if (fromApplied_) return;
    startRotation_ = local_ ? transform_->localRotation() : transform_->rotation();
    startEuler_ = Euler();
    if (mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd) {
      change_ = given_;
    } else {
      // In Fast mode a relative turn is shortened too: 270 added to 0 becomes a change of -90.
      change_ = Change(startEuler_, relative ? startEuler_ + given_ : given_);
    }
  }

  void Render(double /*from*/, double to, int loop, double outerIncrements) override {
    // Odd Yoyo loops mirror the position: with a duration of 2, 0.5 into loop 1 is evaluated at
    // 1.5.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // Whole increments extend the eased part: Incremental loop 2 at eased 0.5 gives 2.5, which
    // turns a change of 90 into 225 degrees.
    const auto progress = static_cast<float>(Eased(backwards ? duration_ - to : to) + Increments(loop, outerIncrements));
    const Quaternion turn = Quaternion::Euler(change_ * progress);
    switch (mode_) {
      case RotateMode::Fast:
      case RotateMode::FastBeyond360: Apply(Quaternion::Euler(startEuler_ + change_ * progress)); break;
      // The order of the product picks the axes: a turn on the right acts about the object's own
      // axes, on the left about those of the world or parent. Swapping the factors would swap the
      // two modes.
      case RotateMode::LocalAxisAdd: Apply(startRotation_ * turn); break;
      case RotateMode::WorldAxisAdd: Apply(turn * startRotation_); break;
    }
  }

  // The core calls this only on a started tween, when startRotation_ has been set.
  void ShowStart() override { Apply(startRotation_); }

 private:
  Vector3 Euler() const { return local_ ? transform_->localEulerAngles() : transform_->eulerAngles(); }

  // From 350 to 10, FastBeyond360 gives -340 and the other modes 20; from 0 to 360 they give 360
  // and 0.
  Vector3 Change(const Vector3& from, const Vector3& to) const {
    if (mode_ == RotateMode::FastBeyond360) return to - from;
    return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
  }

  // Writes in the space that Euler() and Startup read; mixing the two would make the object jump
  // under a rotated parent.
  void Apply(const Quaternion& rotation) const {
    if (local_) {
      transform_->SetLocalRotation(rotation);
    } else {
      transform_->SetRotation(rotation);
    }
  }

  Transform* transform_;
  bool local_;
  // An end value in the Fast modes, a turn in the axis-add modes.
  Vector3 given_;
  double duration_;
  RotateMode mode_;
  Quaternion startRotation_;
  Vector3 startEuler_;
  // Degrees per axis covered while progress goes from 0 to 1.
  Vector3 change_;
  bool fromApplied_ = false;
};

Tween Rotation(const char* operation, Transform* transform, bool local, const Vector3& euler, float duration,
               RotateMode mode) {
  if (!Present(transform, operation)) return Tween();
  auto core = std::make_shared<RotationTweener>(transform, local, euler, duration, mode);
  // Without the target, OwnerAlive could not notice that the transform behind the raw pointer is
  // gone.
  core->target = TweenTarget(transform);
  return detail::Launch(std::move(core));
}

}  // namespace

Tween Move(Transform* t, const Vector3& end, float d) { return VectorOf("Move", t, WorldPosition, SetWorldPosition, end, d); }
Tween MoveX(Transform* t, float end, float d) { return AxisOf("MoveX", t, WorldPosition, SetWorldPosition, 0, end, d); }
Tween MoveY(Transform* t, float end, float d) { return AxisOf("MoveY", t, WorldPosition, SetWorldPosition, 1, end, d); }
Tween MoveZ(Transform* t, float end, float d) { return AxisOf("MoveZ", t, WorldPosition, SetWorldPosition, 2, end, d); }

Tween LocalMove(Transform* t, const Vector3& end, float d) {
  return VectorOf("LocalMove", t, LocalPosition, SetLocalPosition, end, d);
}
Tween LocalMoveX(Transform* t, float end, float d) { return AxisOf("LocalMoveX", t, LocalPosition, SetLocalPosition, 0, end, d); }
Tween LocalMoveY(Transform* t, float end, float d) { return AxisOf("LocalMoveY", t, LocalPosition, SetLocalPosition, 1, end, d); }
Tween LocalMoveZ(Transform* t, float end, float d) { return AxisOf("LocalMoveZ", t, LocalPosition, SetLocalPosition, 2, end, d); }

Tween Rotate(Transform* t, const Vector3& endEuler, float d, RotateMode mode) {
  return Rotation("Rotate", t, false, endEuler, d, mode);
}
Tween LocalRotate(Transform* t, const Vector3& endEuler, float d, RotateMode mode) {
  return Rotation("LocalRotate", t, true, endEuler, d, mode);
}

// Does not pass through VectorOf, so it makes the null check itself, before the lambdas capture t.
Tween RotateQuaternion(Transform* t, const Quaternion& end, float d) {
  if (!Present(t, "RotateQuaternion")) return Tween();
  return To<Quaternion>(t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, end, d);
}
Tween LocalRotateQuaternion(Transform* t, const Quaternion& end, float d) {
  if (!Present(t, "LocalRotateQuaternion")) return Tween();
  return To<Quaternion>(
      t, [t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); }, end, d);
}

Tween Scale(Transform* t, const Vector3& end, float d) { return VectorOf("Scale", t, LocalScale, SetLocalScale, end, d); }
// The overload it calls catches a null transform. An end of 2 becomes (2, 2, 2), so an uneven
// scale ends up uniform.
Tween Scale(Transform* t, float end, float d) { return Scale(t, Vector3(end, end, end), d); }
Tween ScaleX(Transform* t, float end, float d) { return AxisOf("ScaleX", t, LocalScale, SetLocalScale, 0, end, d); }
Tween ScaleY(Transform* t, float end, float d) { return AxisOf("ScaleY", t, LocalScale, SetLocalScale, 1, end, d); }
Tween ScaleZ(Transform* t, float end, float d) { return AxisOf("ScaleZ", t, LocalScale, SetLocalScale, 2, end, d); }

}  // namespace engine::tweens
