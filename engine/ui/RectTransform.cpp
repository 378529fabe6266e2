/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and reads outside moves back into the anchored position. Setters store a value and call Changed,
 * which runs Sync down the tree; OnPoseChanged handles the opposite direction and ignores writes
 * made while syncing_ is set. Sync skips branches by the dirty flags, the parent rectangle and the
 * hierarchy version, so code here that changes a value without syncing has to call MarkUnsynced.
 */
#include "engine/ui/RectTransform.h"

#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Compares bit patterns, not values: 0 and -0 differ, while a NaN matches the same NaN, which
// under == would count as a changed parent on every sync.
bool SameBits(const Rect& a, const Rect& b) {
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return bits(a.x()) == bits(b.x()) && bits(a.y()) == bits(b.y()) && bits(a.width()) == bits(b.width()) &&
         bits(a.height()) == bits(b.height());
}

int AxisIndex(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }

}  // namespace

Vector3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

// With anchored x 10, size delta 100 and pivot 0.25, the lower offset is 10 - 25 = -15 and the
// upper one 10 + 75 = 85.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 value) {
  anchorMin_ = value;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  anchorMax_ = value;
  Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(Vector2 value) {
  pivot_ = value;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  anchoredPosition_ = value;
  Changed();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  anchoredPosition_ = Vector2(value.x, value.y);
  // Only z is new in this write; x and y are derived afterwards by Changed. The flag makes
  // OnPoseChanged ignore the write.
  const Vector3 local = localPosition();
  syncing_ = true;
  SetLocalPosition({local.x, local.y, value.z});
  syncing_ = false;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  sizeDelta_ = value;
  Changed();
}

void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 shift = value - offsetMin();
  // The size shrinks by the shift and the pivot moves just enough to keep offsetMax. With offsets
  // 0 and 100 and pivot 0.5, setting the lower one to 20 gives size 80 and anchored position 60.
  sizeDelta_ -= shift;
  anchoredPosition_ += Vector2::Scale(shift, Vector2(1, 1) - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 shift = value - offsetMax();
  // The mirror case: moving the pivot by its own fraction of the shift leaves offsetMin where it
  // was.
  sizeDelta_ += shift;
  anchoredPosition_ += Vector2::Scale(shift, pivot_);
  Changed();
}

Rect RectTransform::parentRect() const {
  const auto* parentRect = ComponentCast<RectTransform>(parent());
  return parentRect ? parentRect->rect() : Rect();
}

Rect RectTransform::rect() const {
  const Vector2 parentSize = drivenByCanvas_ ? Vector2() : parentRect().size();
  // A parent 400 wide, anchors 0 and 1 and size delta -16 give 384. A canvas-driven root takes a
  // parent size of zero, so its size delta is its size.
  const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-Vector2::Scale(pivot_, size), size};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // The world matrix depends on the ancestors' local positions, so they are synced first; the cast
  // lets this const read write them.
  const_cast<RectTransform*>(this)->ForceUpdateRectTransforms();
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Matrix4x4 toWorld = localToWorldMatrix();
  for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = AxisIndex(axis);
  const Vector2 parentSize = parentRect().size();
  // Takes off what the anchors already give: in a parent 400 wide, anchors 0.25 and 0.75 give 200,
  // so a wanted 250 needs a size delta of 50.
  sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  const float anchor = farEdge ? 1.0f : 0.0f;
  anchorMin_[i] = anchor;
  anchorMax_[i] = anchor;
  sizeDelta_[i] = size;
  // Inset 10, size 50 and pivot 0.5 give 35 from the left or bottom edge and -35 from the right or
  // top, where inward is negative.
  anchoredPosition_[i] = farEdge ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
  Changed();
}

Vector2 RectTransform::AnchorReference() const {
  const Rect p = parentRect();
  // The reference point lies between the two anchors at the pivot's fraction, so with equal
  // anchors the pivot has no effect on it.
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return p.min() + Vector2::Scale(p.size(), anchor);
}

void RectTransform::SyncLocalPosition() {
  syncedParent_ = parent();
  if (drivenByCanvas_) return;
  const Vector2 local = AnchorReference() + anchoredPosition_;
  // Recorded even when the position is already right, so that OnPoseChanged can tell a later
  // outside move from this result.
  syncedLocal_ = local;
  const Vector3 current = localPosition();
  if (current.x == local.x && current.y == local.y) return;
  syncing_ = true;
  SetLocalPosition({local.x, local.y, current.z});
  syncing_ = false;
}

bool RectTransform::DriveAsCanvasRoot(Vector2 size, Vector3 position, float scale) {
  const Vector3 scale3(scale, scale, scale);
  // Every driven value is compared, so a repeated call with the same screen returns before marking
  // anything or walking the children.
  const bool same = drivenByCanvas_ && anchorMin_ == Vector2::zero && anchorMax_ == Vector2::zero &&
                    pivot_ == Vector2(0.5f, 0.5f) && sizeDelta_ == size && anchoredPosition_ == Vector2::zero &&
                    localPosition() == position && localScale() == scale3 && localRotation() == Quaternion::identity;
  if (same) return false;
  drivenByCanvas_ = true;
  anchorMin_ = anchorMax_ = Vector2::zero;
  pivot_ = Vector2(0.5f, 0.5f);
  anchoredPosition_ = Vector2::zero;
  sizeDelta_ = size;
  syncing_ = true;
  SetLocalPosition(position);
  SetLocalRotation(Quaternion::identity);
  SetLocalScale(scale3);
  syncing_ = false;
  MarkUnsynced();
  const int count = childCount();
  for (int i = 0; i < count; ++i)
    if (auto* child = ComponentCast<RectTransform>(GetChild(i))) child->SyncSubtree();
  return true;
}

void RectTransform::SyncSubtree() {
  const Engine* engine = Engine::TryGet();
  // Version 0 stands for having no engine to ask, and makes Sync treat each object as changed.
  Sync(parentRect(), engine ? engine->hierarchyVersion() : 0);
}

void RectTransform::Sync(const Rect& parent, std::uint64_t version) {
  // Each rectangle is worked out once and handed to the children instead of
  // again from the root for every object below it (syncing moves local
  // positions only, never a rectangle). Parents before children, siblings in
  // order, as the setters' own syncs have always gone.
  const bool newHierarchy = version == 0 || version != syncedVersion_;
  const bool own = dirty_ || newHierarchy || !SameBits(parent, syncedParentRect_);
  // A clean object with a marked one below it passes this test: the walk goes through it without
  // touching its own position.
  if (!own && !subtreeDirty_) return;
  subtreeDirty_ = false;
  if (own) {
    dirty_ = false;
    syncedParentRect_ = parent;
    syncedVersion_ = version;
    syncedParent_ = this->parent();
    if (!drivenByCanvas_) {
      const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
      const Vector2 local = parent.min() + Vector2::Scale(parent.size(), anchor) + anchoredPosition_;
      syncedLocal_ = local;
      const Vector3 current = localPosition();
      if (current.x != local.x || current.y != local.y) {
        syncing_ = true;
        SetLocalPosition({local.x, local.y, current.z});
        syncing_ = false;
      }
    }
  }
  const Vector2 parentSize = drivenByCanvas_ ? Vector2() : parent.size();
  const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  // Has to match rect() to the bit. Children compare it with the rectangle of their last sync,
  // which may have come from parentRect() instead, and a rounding difference would make them sync
  // again for nothing.
  const Rect rect(-Vector2::Scale(pivot_, size), size);
  for (const auto& child : gameObject()->children())
    if (auto* childRect = ComponentCast<RectTransform>(child->transform())) childRect->Sync(rect, version);
}

void RectTransform::MarkUnsynced() {
  dirty_ = true;
  subtreeDirty_ = true;
  // Stops at the first ancestor already marked: its own ancestors are too.
  for (auto* up = ComponentCast<RectTransform>(parent()); up && !up->subtreeDirty_;
       up = ComponentCast<RectTransform>(up->parent()))
    up->subtreeDirty_ = true;
}

void RectTransform::ReleaseCanvasDrive() {
  if (!drivenByCanvas_) return;
  drivenByCanvas_ = false;
  // The anchors, pivot and size delta stay as the canvas left them; only the next sync derives a
  // position from them again.
  MarkUnsynced();
}

void RectTransform::ForceUpdateRectTransforms() {
  // Climbs to the topmost rectangle before doing any work, so each object is placed after its
  // parent, and a root with a Canvas has its size refreshed before those below read it.
  if (auto* parentRect = ComponentCast<RectTransform>(parent())) {
    parentRect->ForceUpdateRectTransforms();
  } else if (auto* canvas = GetComponent<Canvas>()) {
    canvas->UpdateRootTransform();
  }
  SyncLocalPosition();
}

void RectTransform::OnPoseChanged() {
  if (syncing_ || drivenByCanvas_) return;
  const bool newParent = parent() != syncedParent_;
  const Vector3 local = localPosition();
  // Compared with the last x and y set here, so a change of rotation, scale or z alone leaves the
  // anchored position as it is.
  const bool moved = local.x != syncedLocal_.x || local.y != syncedLocal_.y;
  // Read back, the anchored position need not give this place again to the
  // bit: the next sync from above settles it as it always has.
  if (moved || newParent) MarkUnsynced();
  if (moved) {
    // Moved from outside (a tween, SetParent keeping the world pose): the
    // anchored position follows the new place.
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference();
    syncedLocal_ = Vector2(local.x, local.y);
    syncedParent_ = parent();
  } else if (newParent) {
    // The local place was kept under a new parent: the anchored values win.
    SyncLocalPosition();
  }
  // A new parent may change this rectangle's size, which places the children.
  if (newParent) {
    const int count = childCount();
    for (int i = 0; i < count; ++i)
      if (auto* child = ComponentCast<RectTransform>(GetChild(i))) child->SyncSubtree();
  }
}

}  // namespace engine
