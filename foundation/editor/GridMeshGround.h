#pragma once
// A member of the ground-grid family that holds nothing of its own.

namespace TarsinExtra {

class GridMeshGround {};

}  // namespace TarsinExtra
