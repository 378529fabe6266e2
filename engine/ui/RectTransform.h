#pragma once
// RectTransform: the transform of a user-interface object, a rectangle placed
// in its parent's rectangle by anchors, a pivot and offsets.
//
// The anchors are fractions of the parent's rectangle; their corners plus
// sizeDelta give this rectangle's size, and anchoredPosition places the pivot
// relative to the anchors' reference point. offsetMin and offsetMax are the
// same facts read as the distances of the lower-left and upper-right corners
// from their anchors. rect() is in local space with the pivot at the origin.
//
// The local position of the underlying Transform follows these values: every
// setter here syncs it (and the children's) at once, and a move of the local
// or world position from outside (a tween, SetParent keeping the world pose)
// is read back into anchoredPosition. A parent that is not a RectTransform
// counts as a rectangle of size zero. A root canvas drives its own
// RectTransform to the screen (see Canvas).
//
// A sync visits only what may have moved since the last one: a rectangle
// whose own values, local position or parent changed, one whose parent
// rectangle differs bit for bit from the one it was last synced against, and
// the path down to them. Everything else is left as the last sync set it,
// which is what syncing it again would give. After a change of the hierarchy
// (objects added, moved, switched, destroyed) a sync walks everything below
// where it starts once more.

#include <array>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;
  ~RectTransform() override = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector3 anchoredPosition3D() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  // The anchored position stays, so the rectangle moves around the pivot.
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetAnchoredPosition3D(Vector3 value);
  void SetSizeDelta(Vector2 value);
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  Rect rect() const;
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetLocalCorners(std::array<Vector3, 4>& corners) const { corners = GetLocalCorners(); }
  void GetWorldCorners(std::array<Vector3, 4>& corners) const { corners = GetWorldCorners(); }

  // Sets sizeDelta so that the size along the axis is `size` with the
  // current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rectangle in the parent's local space (zero when the parent
  // is not a RectTransform).
  Rect parentRect() const;

  // Syncs the local positions of this object's ancestors from the root
  // canvas down, then this one. Called before reading world positions;
  // cheap when nothing changed.
  void ForceUpdateRectTransforms();

  // A root canvas drives its RectTransform: the size of the screen in
  // canvas units, centred on the screen, scaled to pixels. Its pose is then
  // never derived from anchors. Returns whether anything changed.
  bool DriveAsCanvasRoot(Vector2 size, Vector3 position, float scale);
  void ReleaseCanvasDrive();
  bool drivenByCanvas() const { return drivenByCanvas_; }

  // Recomputes the local position from the anchored values and the parent
  // rectangle, here and in every RectTransform below (skipping what is
  // unchanged since it was last synced).
  void SyncSubtree();

 protected:
  void OnPoseChanged() override;

 private:
  Vector2 AnchorReference() const;
  void SyncLocalPosition();
  // An own value changed: this one is synced again, and below it what its
  // new rectangle moves.
  void Changed() {
    dirty_ = true;
    SyncSubtree();
  }
  // Something here needs syncing that no sync has yet done: marked here and
  // on the way up, so that the next sync from above comes down to it.
  void MarkUnsynced();
  void Sync(const Rect& parent, std::uint64_t version);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 syncedLocal_;                      // the local x, y this transform last set itself
  const Transform* syncedParent_ = nullptr;  // the parent at that time
  Rect syncedParentRect_;                    // the parent rectangle of the last sync
  std::uint64_t syncedVersion_ = 0;          // the hierarchy version then (0: never synced)
  bool dirty_ = true;                        // this one needs syncing
  bool subtreeDirty_ = true;                 // this one or one below needs syncing
  bool syncing_ = false;
  bool drivenByCanvas_ = false;
};

}  // namespace engine
