#pragma once
// The workpiece's two surface shaders, added to the engine's registry:
//   "Woodpiece/Wood"   the workpiece: wood (_MainTex) with paint (_PaintTex), a
//                      glossy coat (_GlossyTex) and an overlay (_OverlayTex) on
//                      the top face (uv2.x = 0; walls have 1); _IsInvert = 1
//                      culls the front faces instead of the back ones and shows
//                      plain wood: the inside of the shell
//   "Woodpiece/Decal"  a stencil sheet: _Mask cuts the hole, _PaintTex is the
//                      paint on it, masked when _PaintUseMask = 1; transparent
// Their GLSL is assets/shaders/wood.frag and decal.frag.
//
// Registered where the workpiece's looks are first made: the reader of the
// "WoodResources" asset (its materials name the wood shader) and the
// workpiece template (the painter's decal sheet). Wood() and Decal()
// register first, so a material made from them needs no call of its own.
// Registering again is a no-op; every window and headless renderer draws
// them like the engine's own.

namespace engine {
class Shader;
}

namespace WorkpieceShaders {

inline constexpr const char* WoodName = "Woodpiece/Wood";
inline constexpr const char* DecalName = "Woodpiece/Decal";

void Register();
// Null only when another definition took the name first (logged).
const engine::Shader* Wood();
const engine::Shader* Decal();

}  // namespace WorkpieceShaders
