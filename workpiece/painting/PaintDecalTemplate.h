#pragma once
// The default paint decal object: a flat sheet over the product's area with
// its two shape keys, drawn with the "Woodpiece/Decal" material. The painter
// copies it for each layer when no other template is set.
//
// The sheet lies in the x-z plane, `size` wide along x and z, centred on its
// origin, UV (0, 0) at its min corner, so the paint and mask textures map
// onto it as they map onto the product's bounds. Shape key 0 ("leave") curls
// the sheet up and away, key 1 ("arrive") lifts it in a soft wave.

#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "workpiece/painting/PaintDecal.h"

namespace PaintDecalTemplate {

// The sheet mesh: (cells + 1)^2 vertices, two blend shapes of one frame at
// weight 100 each.
std::unique_ptr<engine::Mesh> CreateSheetMesh(engine::Vector2 size, int cells = 16);

// Builds a decal object under parent with a skinned renderer showing mesh
// with material (both owned by the caller and outliving the object); the
// decal's `mr` is set.
PaintDecal* Build(engine::Transform* parent, engine::Mesh* mesh, engine::Material* material);

}  // namespace PaintDecalTemplate
