#pragma once
// The workpiece's object template: a WoodObject with its boxes, mesh
// objects, guide and painter, laid out as the workpiece expects:
//
//   Wood Object (WoodObject; its space is the bottom box's space)
//     Bottom Area       bottomArea: side x side, wood height, base at y 0
//     Paint Cast Area   the same box, for paint rays
//     Wood, Outer, Inner (with Inner Invert below it)   the bottom mesh objects
//     Cover             coverParent, at the top of the wood; coverArea on it
//       cover-spatial_*   one object per cover block mesh, made in play
//     Cover Cast Area   a little wider than the cover, for carve rays
//     Cut Guide         Guide Line, Cut Line
//     Painter           WoodPainter with the default decal sheet, just above the top
//
// Every box is unrotated and the bottom meshes share the bottom box's space,
// so the guide loop lies on the wood wherever the piece stands. Inner Invert
// sits below Inner so that it lifts and spins with the product.

#include "engine/core/Transform.h"
#include "workpiece/WoodObject.h"

namespace WoodObjectTemplate {

constexpr float Side = 6.0f;          // width and depth of the wood and of the cover, world units
constexpr float WoodHeight = 0.6f;    // the bottom box
constexpr float CoverHeight = 0.3f;   // the bark on top of it
constexpr float CastMargin = 0.5f;    // the carve cast area reaches this far past the cover on each side

// Builds the workpiece under parent (a root of the active scene when null)
// inside a build scope, so Awake runs once every reference is set.
WoodObject* Build(engine::Transform* parent = nullptr);

// The cover mesh object template: a renderer and filter with their MeshObject.
MeshObject* BuildCoverMesh(engine::Transform* parent);

}  // namespace WoodObjectTemplate
