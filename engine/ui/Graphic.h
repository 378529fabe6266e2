#pragma once
// Graphic: a user-interface component that draws a mesh over its
// RectTransform. The mesh is built in local space by OnPopulateMesh and
// kept until something it depends on changes: the rectangle, the colour,
// the subclass's own inputs (RefreshMeshKey), or an explicit
// SetVerticesDirty (for custom meshes). The canvas group alpha and the
// transform are applied when the mesh is drawn, so fades and moves never
// rebuild it.
//
// raycastTarget makes the graphic take part in the pointer hit test over
// its rectangle; Raycast lets a subclass refine the test.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;

class Graphic : public Behaviour {
 public:
  Color color = Color::white;
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest live canvas on this object or above, or null.
  Canvas* canvas() const;
  // The texture the mesh samples; null draws plain white.
  virtual const Texture2D* mainTexture() const { return nullptr; }

  void SetVerticesDirty() { verticesDirty_ = true; }
  void SetAllDirty() { verticesDirty_ = true; }

  // The local mesh, rebuilt first when needed.
  const VertexHelper& GetMesh();

  // Called for a screen point inside the rectangle; false lets the pointer
  // pass through.
  virtual bool Raycast(Vector2 /*screenPoint*/) const { return true; }
  // Whether drawing snaps the mesh to whole screen pixels (text does).
  virtual bool pixelSnap() const { return false; }

 protected:
  // Default: one quad over the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Compares the subclass's mesh inputs with those of the last build and
  // stores them; true when they changed.
  virtual bool RefreshMeshKey() { return false; }

 private:
  VertexHelper mesh_;
  Rect builtRect_;
  Color builtColor_;
  bool built_ = false;
  bool verticesDirty_ = true;
};

}  // namespace engine
