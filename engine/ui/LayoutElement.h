#pragma once
// The layout protocol. Elements report minimum, preferred and flexible sizes
// per axis; controllers (layout groups, size fitters) set rectangles from
// them. A rebuild (LayoutRebuilder) asks every element of a tree for its
// horizontal sizes children first, lets the controllers set widths parents
// first, then does the same for heights, so a height may depend on a width
// just set (wrapped text).
//
// A size below 0 means "not given"; among the elements on one object the one
// with the highest layoutPriority that gives a value wins, ties taking the
// largest value. Only enabled elements on active objects take part.

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Sets its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Sets its own rectangle (size fitters); runs before the groups on its object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

// Authored overrides of an object's layout sizes; -1 leaves a size to the
// other elements on the object.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  bool ignoreLayout() const override { return ignoreLayout_; }

  void SetMinWidth(float value) { minWidth_ = value; }
  void SetPreferredWidth(float value) { preferredWidth_ = value; }
  void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
  void SetMinHeight(float value) { minHeight_ = value; }
  void SetPreferredHeight(float value) { preferredHeight_ = value; }
  void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
  void SetLayoutPriority(int value) { layoutPriority_ = value; }
  void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }

 private:
  float minWidth_ = -1;
  float preferredWidth_ = -1;
  float flexibleWidth_ = -1;
  float minHeight_ = -1;
  float preferredHeight_ = -1;
  float flexibleHeight_ = -1;
  int layoutPriority_ = 1;
  bool ignoreLayout_ = false;
};

class LayoutUtility {
 public:
  // axis 0 horizontal, 1 vertical.
  static float GetMinSize(const RectTransform* rect, int axis);
  // At least the minimum size.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }

  // Whether a component takes part in layout: enabled (when a behaviour)
  // on an object active in the hierarchy.
  static bool IsLive(const Component* component);
  // Whether a child is left out of its parent's layout group.
  static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
