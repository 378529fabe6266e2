#pragma once
// Tween shortcuts for transforms: moves (world or local, all axes or one),
// rotations and scales. Each tween's target is the transform, so it dies with
// its object and tweens::KillTarget(transform) stops it.

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
  Fast,           // Euler angles, each axis the short way round (so a whole turn is none)
  FastBeyond360,  // Euler angles as given: 360 is a whole turn
  WorldAxisAdd,   // the angles are a turn added about the world (parent) axes
  LocalAxisAdd,   // the angles are a turn added about the object's own axes
};

namespace tweens {

Tween Move(Transform* transform, const Vector3& end, float duration);
Tween MoveX(Transform* transform, float end, float duration);
Tween MoveY(Transform* transform, float end, float duration);
Tween MoveZ(Transform* transform, float end, float duration);
Tween LocalMove(Transform* transform, const Vector3& end, float duration);
Tween LocalMoveX(Transform* transform, float end, float duration);
Tween LocalMoveY(Transform* transform, float end, float duration);
Tween LocalMoveZ(Transform* transform, float end, float duration);

// To (or, relative or with the axis-add modes, by) Euler angles in degrees.
Tween Rotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
// The shortest way to the rotation.
Tween RotateQuaternion(Transform* transform, const Quaternion& end, float duration);
Tween LocalRotateQuaternion(Transform* transform, const Quaternion& end, float duration);

Tween Scale(Transform* transform, const Vector3& end, float duration);
Tween Scale(Transform* transform, float end, float duration);
Tween ScaleX(Transform* transform, float end, float duration);
Tween ScaleY(Transform* transform, float end, float duration);
Tween ScaleZ(Transform* transform, float end, float duration);

}  // namespace tweens
}  // namespace engine
